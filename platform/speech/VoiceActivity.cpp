#include "platform/speech/VoiceActivity.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// How far above the noise floor a frame of speech lies, in decibels.
constexpr double speechAboveNoise = 10.0;
// Frames of speech in a row that start an utterance, and frames of quiet that end it.
constexpr int startFrames = 10;
constexpr int endFrames = 50;

}  // namespace

bool VoiceActivity::feed(std::span<const std::int16_t> samples) {
    for (const std::int16_t sample : samples) {
        frameEnergy_ += double(sample) * double(sample);
        if (++frameFill_ < frameSamples) continue;
        addFrame(10.0 * std::log10(frameEnergy_ / frameSamples + 1.0));
        frameEnergy_ = 0;
        frameFill_ = 0;
    }
    return inSpeech_;
}

void VoiceActivity::addFrame(double energy) {
    if (blockFill_ == 0) blockLowest_[std::size_t(block_)] = std::numeric_limits<double>::max();
    auto& lowest = blockLowest_[std::size_t(block_)];
    lowest = std::min(lowest, energy);
    const double floor =
        *std::min_element(blockLowest_.begin(), blockLowest_.begin() + blocksSeen_ + 1);
    if (++blockFill_ == blockFrames) {
        blockFill_ = 0;
        block_ = (block_ + 1) % blocks;
        blocksSeen_ = std::min(blocksSeen_ + 1, blocks - 1);
    }

    const bool speech = energy > floor + speechAboveNoise;
    speechRun_ = speech ? speechRun_ + 1 : 0;
    quietRun_ = speech ? 0 : quietRun_ + 1;
    if (!inSpeech_ && speechRun_ >= startFrames) inSpeech_ = true;
    if (inSpeech_ && quietRun_ >= endFrames) inSpeech_ = false;
}

}  // namespace platform
