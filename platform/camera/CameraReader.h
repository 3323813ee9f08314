#pragma once

#include <opencv2/core/mat.hpp>

#include <memory>

#include "platform/camera/FrameSource.h"

namespace platform {

// The newest picture of a frame source, taken without waiting. A live camera is opened and
// read on a thread of its own into a one-picture slot that each read overwrites, so a taker
// never waits for the camera and never gets a stale picture. Recorded pictures have no frame
// clock: they are opened at once and read in step with the taker, every picture in turn.
// Used from one thread.
class CameraReader {
  public:
    enum class State { Opening, Open, Closed };

    // Opens `source` asking for pictures of `size` (any size when empty).
    explicit CameraReader(std::unique_ptr<FrameSource> source, cv::Size size = {});
    // Returns at once: a read in progress ends on the reader thread, which owns the device.
    ~CameraReader();
    CameraReader(const CameraReader&) = delete;
    CameraReader& operator=(const CameraReader&) = delete;

    // Closed once the device failed to open, was released, or the reader was closed.
    State state() const;
    bool isLive() const { return live_; }
    // A picture newer than the last one taken into `frame` (empty when the camera gave none);
    // false, with `frame` as it was, when none came since.
    bool takeNext(cv::Mat& frame);
    // The newest picture, the last one again when none came since.
    void takeNewest(cv::Mat& frame);
    // Closes the device; never waits for a read in progress.
    void close();

  private:
    struct Slot;
    static void readLive(const std::shared_ptr<Slot>& slot, std::unique_ptr<FrameSource> source,
                         cv::Size size);

    std::shared_ptr<Slot> slot_;
    // A recorded source, read on the taker's thread.
    std::unique_ptr<FrameSource> recorded_;
    bool live_ = false;
};

}  // namespace platform
