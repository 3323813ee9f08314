#pragma once

#include <QString>

#include <functional>

#include "platform/speech/AudioSource.h"

namespace platform {

// The microphone, or a WAV file read at the pace of speech when `file` names one: a spoken
// session played back to the program.
class ChosenAudioInput final : public AudioInput {
  public:
    explicit ChosenAudioInput(std::function<QString()> file) : file_(std::move(file)) {}
    std::unique_ptr<AudioSource> open(ListeningFailure* failure) override;

  private:
    std::function<QString()> file_;
};

}  // namespace platform
