#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <span>

#include "platform/speech/SpeechCommandRecognizer.h"

namespace platform {

// Where spoken commands come from: 16 kHz mono 16-bit samples, read on the listening thread.
class AudioSource {
  public:
    virtual ~AudioSource() = default;
    // Fills `samples`; the count read, 0 at the end of the stream, -1 on an error.
    virtual int read(std::span<std::int16_t> samples) = 0;
};

// Opens a source for the listening thread; null with `failure` set when there is none.
class AudioInput {
  public:
    virtual ~AudioInput() = default;
    virtual std::unique_ptr<AudioSource> open(ListeningFailure* failure) = 0;
};

}  // namespace platform
