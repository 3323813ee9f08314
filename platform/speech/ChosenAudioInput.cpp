#include "platform/speech/ChosenAudioInput.h"

#include "platform/speech/PulseAudioInput.h"
#include "platform/speech/WavFileAudioInput.h"

namespace platform {

std::unique_ptr<AudioSource> ChosenAudioInput::open(QString* error) {
    const QString file = file_();
    if (file.isEmpty()) return PulseAudioInput().open(error);
    return WavFileAudioInput(file, true).open(error);
}

}  // namespace platform
