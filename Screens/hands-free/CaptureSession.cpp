#include "Screens/hands-free/CaptureSession.h"

#include <iostream>

#include "Screens/hands-free/CaptureSessionDelegate.h"
#include "Screens/hands-free/VNRequestCaptureDelegate.h"
#include "platform/camera/CameraOpener.h"

namespace {

using std::chrono::milliseconds;
// The shortest time between two pictures in low-power mode.
constexpr milliseconds lowPowerFrameDuration(500);
// A camera that gives no picture is asked again after this long rather than in a busy loop.
constexpr milliseconds emptyFrameBackOff(33);

}  // namespace

CaptureSession::CaptureSession() {
    auto source = platform::openCamera(0);
    if (!source || !source->isOpened()) {
        std::cout << "No video capture device available" << std::endl;
        return;
    }
    source_ = std::move(source);
}

CaptureSession::~CaptureSession() {
    sessionDelegate = nullptr;
    if (running_) stop();
}

void CaptureSession::start() {
    if (!running_) {
        running_ = true;
        if (source_) {
            stopping_ = false;
            reader_ = std::thread([this] { readFrames(); });
        }
    }
    if (sessionDelegate) sessionDelegate->sessionRunningChanged(true);
}

void CaptureSession::stop() {
    if (running_) {
        running_ = false;
        if (reader_.joinable()) {
            {
                std::lock_guard lock(mutex_);
                stopping_ = true;
            }
            wake_.notify_all();
            reader_.join();
        }
    }
    if (sessionDelegate) sessionDelegate->sessionRunningChanged(false);
}

bool CaptureSession::lowPower() const {
    std::lock_guard lock(mutex_);
    return lowPower_;
}

void CaptureSession::setLowPower(bool on) {
    std::lock_guard lock(mutex_);
    lowPower_ = on;
}

void CaptureSession::setCaptureDelegate(VNRequestCaptureDelegate* delegate) {
    std::lock_guard lock(mutex_);
    captureDelegate_ = delegate;
}

void CaptureSession::setPreview(Preview preview) {
    std::lock_guard lock(mutex_);
    preview_ = std::move(preview);
}

void CaptureSession::readFrames() {
    cv::Mat picture;
    for (;;) {
        const auto began = std::chrono::steady_clock::now();
        source_->read(picture);
        std::unique_lock lock(mutex_);
        if (stopping_) return;
        auto* delegate = captureDelegate_;
        const Preview preview = preview_;
        const auto pause = picture.empty() ? emptyFrameBackOff
                           : lowPower_     ? lowPowerFrameDuration
                                           : milliseconds(0);
        lock.unlock();
        // The delegate's own lock guards its table; the session only hands the picture over.
        if (delegate) delegate->captureOutput(picture);
        if (preview && !picture.empty()) preview(picture);
        lock.lock();
        if (wake_.wait_until(lock, began + pause, [this] { return stopping_; })) return;
    }
}
