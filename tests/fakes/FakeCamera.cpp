#include "tests/fakes/FakeCamera.h"

#include "platform/camera/CameraOpener.h"

namespace fakes {

FakeFrameSource::FakeFrameSource(std::shared_ptr<CameraState> state)
    : state_(std::move(state)), opened_(state_->opens) {
    if (opened_) ++state_->live;
}

// Into the reader's own buffer, as a camera does: what the reader draws stays its own.
void FakeFrameSource::read(cv::Mat& frame) {
    ++state_->reads;
    if (opened_ && state_->nextPicture)
        state_->nextPicture().copyTo(frame);
    else
        frame.release();
}

void FakeFrameSource::release() {
    if (opened_) --state_->live;
    opened_ = false;
}

FakeCamera::FakeCamera() {
    platform::setCameraOpener([state = state_](int index) {
        state->openedIndices.push_back(index);
        return std::make_unique<FakeFrameSource>(state);
    });
}

FakeCamera::~FakeCamera() {
    platform::setCameraOpener({});
}

}  // namespace fakes
