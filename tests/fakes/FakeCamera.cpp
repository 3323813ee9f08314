#include "tests/fakes/FakeCamera.h"

#include <thread>

#include "platform/camera/CameraOpener.h"

namespace fakes {

FakeFrameSource::FakeFrameSource(std::shared_ptr<CameraState> state)
    : state_(std::move(state)), opened_(state_->opens) {
    if (opened_) ++state_->live;
}

bool FakeFrameSource::open(cv::Size size) {
    state_->requestedSize = size;
    return opened_;
}

// Into the reader's own buffer, as a camera does: what the reader draws stays its own.
void FakeFrameSource::read(cv::Mat& frame) {
    if (const auto period = state_->framePeriod; period.count() > 0) {
        using Clock = std::chrono::steady_clock;
        const auto now = Clock::now().time_since_epoch();
        std::this_thread::sleep_until(Clock::time_point((now / period + 1) * period));
    }
    ++state_->reads;
    std::lock_guard lock(state_->pictureMutex);
    if (opened_ && !state_->cameraGone && state_->nextPicture)
        state_->nextPicture().copyTo(frame);
    else
        frame.release();
}

void FakeFrameSource::release() {
    if (opened_.exchange(false)) --state_->live;
}

FakeCamera::FakeCamera() {
    platform::setCameraOpener([state = state_](int index) {
        state->openedIndices.push_back(index);
        return std::make_unique<FakeFrameSource>(state);
    });
}

FakeCamera::~FakeCamera() {
    platform::setCameraOpener({});
    std::lock_guard lock(state_->pictureMutex);
    state_->cameraGone = true;
    state_->nextPicture = nullptr;
}

}  // namespace fakes
