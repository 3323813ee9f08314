#pragma once

#include <cstdint>

// What the camera loop reports to its delegate, on the main thread. Every report is optional.
class OpenCVProtocol {
  public:
    virtual ~OpenCVProtocol() = default;

    // Once per tracked frame: the smoothed top-left corner of the tracked face, in camera
    // pixels of the unmirrored picture.
    virtual void transferValueToSwift(std::int32_t x, std::int32_t y) {}
    // A calibration frame without a face, a lost track, or the end of the loop.
    virtual void resetValue() {}
    // The loop ended by a close or stop request, or by the stop key during the countdown.
    virtual void resetAppIconValue() {}
    // The track is lost: the delegate is expected to start a new loop.
    virtual void restartEverything() {}
    // True on every calibration frame with a face; false after a lost track's restart request.
    virtual void toggleNoFaceFound(bool found) {}
};
