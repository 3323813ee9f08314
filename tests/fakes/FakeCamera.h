#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/camera/FrameSource.h"

namespace fakes {

// What a fake camera serves and what was asked of it, shared by every source it opened.
struct CameraState {
    // The next picture of each read; empty pictures when unset.
    std::function<cv::Mat()> nextPicture;
    // False: opening gives a source that is not open.
    bool opens = true;
    std::vector<int> openedIndices;
    int reads = 0;
    // Sources opened and neither released nor destroyed.
    int live = 0;
};

class FakeFrameSource final : public platform::FrameSource {
  public:
    explicit FakeFrameSource(std::shared_ptr<CameraState> state);
    ~FakeFrameSource() override { release(); }

    bool isOpened() const override { return opened_; }
    void read(cv::Mat& frame) override;
    void release() override;

  private:
    std::shared_ptr<CameraState> state_;
    bool opened_;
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
