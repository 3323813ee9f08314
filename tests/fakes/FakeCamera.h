#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/camera/FrameSource.h"

namespace fakes {

// What a fake camera serves and what was asked of it, shared by every source it opened.
struct CameraState {
    // The next picture of each read; empty pictures when unset.
    std::function<cv::Mat()> nextPicture;
    // False: opening gives a source that is not open.
    bool opens = true;
    // Above zero: a live camera whose every read waits for the next boundary of this period.
    std::chrono::microseconds framePeriod{0};
    std::vector<int> openedIndices;
    // The size asked of the last source opened, written before its first read.
    cv::Size requestedSize;
    // Counted on whichever thread reads.
    std::atomic<int> reads = 0;
    // Sources opened and neither released nor destroyed.
    std::atomic<int> live = 0;
    // A live source's reader thread outlives the test that set `nextPicture`, whose captures
    // then are gone: once the camera is gone its reads give empty pictures.
    std::mutex pictureMutex;
    bool cameraGone = false;
};

class FakeFrameSource final : public platform::FrameSource {
  public:
    explicit FakeFrameSource(std::shared_ptr<CameraState> state);
    ~FakeFrameSource() override { release(); }

    bool open(cv::Size size) override;
    bool isOpened() const override { return opened_; }
    bool isLive() const override { return state_->framePeriod.count() > 0; }
    void read(cv::Mat& frame) override;
    void release() override;

  private:
    std::shared_ptr<CameraState> state_;
    std::atomic<bool> opened_;
};

// Serves every camera the program opens from one CameraState while it exists.
class FakeCamera {
  public:
    FakeCamera();
    ~FakeCamera();
    FakeCamera(const FakeCamera&) = delete;
    FakeCamera& operator=(const FakeCamera&) = delete;

    CameraState* operator->() const { return state_.get(); }
    const std::shared_ptr<CameraState>& state() const { return state_; }

  private:
    std::shared_ptr<CameraState> state_ = std::make_shared<CameraState>();
};

}  // namespace fakes
