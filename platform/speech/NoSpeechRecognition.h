#pragma once

#include "platform/speech/SpeechCommandRecognizer.h"

namespace platform {

// The desktop until the program brings its own recogniser: no phrase can be heard, so voice
// commands are never shown as listening.
class NoSpeechRecognition final : public SpeechRecognition {
  public:
    std::unique_ptr<SpeechCommandRecognizer> makeRecognizer() override { return nullptr; }
};

}  // namespace platform
