#pragma once

#include <QStringList>

#include <cstdint>
#include <span>

namespace platform {
class SphinxCommandDecoder;
}

namespace fakes {

// The phrase of each utterance the decoder hears in the samples, fed in the pieces a microphone
// delivers and then ended as a stream ends; an empty phrase for speech that is no command.
QStringList heardPhrases(platform::SphinxCommandDecoder& decoder,
                         std::span<const std::int16_t> samples);

}  // namespace fakes
