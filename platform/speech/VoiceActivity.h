#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace platform {

// Tells speech from the noise around it in 16 kHz audio by the energy of each 10 ms frame
// against the quietest frames of the last seconds. Unlike a detector that learns the noise
// slowly, it is right from the first second after a start, silence before the speech or not.
class VoiceActivity {
  public:
    // Whether speech is under way after these samples.
    bool feed(std::span<const std::int16_t> samples);

  private:
    void addFrame(double energy);

    static constexpr int frameSamples = 160;
    // The noise floor is the lowest frame energy of this many blocks of frames.
    static constexpr int blockFrames = 20;
    static constexpr int blocks = 15;

    double frameEnergy_ = 0;
    int frameFill_ = 0;
    std::array<double, blocks> blockLowest_{};
    int blockFill_ = 0;
    int block_ = 0;
    int blocksSeen_ = 0;
    int speechRun_ = 0;
    int quietRun_ = 0;
    bool inSpeech_ = false;
};

}  // namespace platform
