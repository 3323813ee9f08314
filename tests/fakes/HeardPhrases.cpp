#include "tests/fakes/HeardPhrases.h"

#include <algorithm>

#include "platform/speech/SphinxCommandDecoder.h"

namespace fakes {

QStringList heardPhrases(platform::SphinxCommandDecoder& decoder,
                         std::span<const std::int16_t> samples) {
    // 20 ms, as the sound server delivers.
    constexpr std::size_t piece = 320;
    QStringList heard;
    for (std::size_t at = 0; at < samples.size(); at += piece)
        if (auto utterance =
                decoder.feed(samples.subspan(at, std::min(piece, samples.size() - at))))
            heard << utterance->phrase;
    if (auto utterance = decoder.finish()) heard << utterance->phrase;
    return heard;
}

}  // namespace fakes
