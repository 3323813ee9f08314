#include "platform/speech/ChosenAudioInput.h"

#include "platform/speech/PulseAudioInput.h"
#include "platform/speech/WavFileAudioInput.h"

namespace platform {

std::unique_ptr<AudioSource> ChosenAudioInput::open(ListeningFailure* failure) {
    const QString file = file_();
    if (file.isEmpty()) return PulseAudioInput().open(failure);
    return WavFileAudioInput(file, true).open(failure);
}

}  // namespace platform
