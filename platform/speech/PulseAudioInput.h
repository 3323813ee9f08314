#pragma once

#include "platform/speech/AudioSource.h"

namespace platform {

// The default microphone through PulseAudio's simple API.
class PulseAudioInput final : public AudioInput {
  public:
    std::unique_ptr<AudioSource> open(ListeningFailure* failure) override;
};

}  // namespace platform
