#pragma once

#include <QString>

#include "platform/speech/AudioSource.h"

namespace platform {

// Audio from a 16 kHz mono 16-bit PCM WAV file, for tests and measurements. Paced, it delivers
// the samples no faster than they would be spoken.
class WavFileAudioInput final : public AudioInput {
  public:
    explicit WavFileAudioInput(QString path, bool paced = false)
        : path_(std::move(path)), paced_(paced) {}
    std::unique_ptr<AudioSource> open(ListeningFailure* failure) override;

  private:
    QString path_;
    bool paced_;
};

// The samples of such a file; empty with `error` set when it is not one.
std::vector<std::int16_t> readWavSamples(const QString& path, QString* error);

}  // namespace platform
