#include "Screens/hands-free/CaptureSession.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <thread>

#include "Screens/hands-free/CaptureSessionDelegate.h"
#include "Screens/hands-free/VNRequestCaptureDelegate.h"
#include "platform/camera/CameraOpener.h"

namespace {

using std::chrono::milliseconds;
// The shortest time between two pictures in low-power mode.
constexpr milliseconds lowPowerFrameDuration(500);
// A camera that gives no picture is asked again after this long rather than in a busy loop.
constexpr milliseconds emptyFrameBackOff(33);

void reportNoCamera() {
    std::cout << "No video capture device available" << std::endl;
}

}  // namespace

// What the session and its reader threads share; the last to let go frees it.
struct CaptureSession::Shared {
    // Held by the reader in a read, so the reader of a new run waits for the last one's.
    std::mutex device;
    std::unique_ptr<platform::FrameSource> source;
    bool opened = false;  // guarded by `device`
    std::atomic<bool> failed = false;

    mutable std::mutex mutex;  // guards what follows and each preview
    std::condition_variable wake;
    bool lowPower = true;
    VNRequestCaptureDelegate* captureDelegate = nullptr;
    Preview preview;
};

// One start to stop; `stopping` is guarded by the shared mutex.
struct CaptureSession::Run {
    bool stopping = false;
};

CaptureSession::CaptureSession() : shared_(std::make_shared<Shared>()) {
    auto source = platform::openCamera(0);
    // Recorded pictures open here at once; a live camera on its reader thread.
    if (source && (source->isLive() || source->open({}))) {
        shared_->opened = !source->isLive();
        shared_->source = std::move(source);
    } else {
        reportNoCamera();
    }
}

CaptureSession::~CaptureSession() {
    sessionDelegate = nullptr;
    if (running_) stop();
}

bool CaptureSession::hasPreview() const {
    return shared_->source && !shared_->failed;
}

void CaptureSession::start() {
    if (!running_) {
        running_ = true;
        if (shared_->source) {
            run_ = std::make_shared<Run>();
            std::thread([shared = shared_, run = run_] {
                cv::Mat picture;
                for (;;) {
                    const auto began = std::chrono::steady_clock::now();
                    {
                        std::lock_guard device(shared->device);
                        // A live camera opens here, where the wait holds up nobody.
                        if (!shared->opened && !shared->failed) {
                            shared->opened = shared->source->open({});
                            shared->failed = !shared->opened;
                            if (shared->failed) reportNoCamera();
                        }
                        if (!shared->opened) return;
                        shared->source->read(picture);
                    }
                    std::unique_lock lock(shared->mutex);
                    if (run->stopping) return;
                    auto* delegate = shared->captureDelegate;
                    const auto pause = picture.empty()    ? emptyFrameBackOff
                                       : shared->lowPower ? lowPowerFrameDuration
                                                          : milliseconds(0);
                    lock.unlock();
                    // The delegate's own lock guards its table, and its owner clears it before
                    // going; the preview runs under the session's lock, which a stop takes.
                    if (delegate) delegate->captureOutput(picture);
                    lock.lock();
                    if (run->stopping) return;
                    if (shared->preview && !picture.empty()) shared->preview(picture);
                    if (shared->wake.wait_until(lock, began + pause,
                                                [&run] { return run->stopping; }))
                        return;
                }
            }).detach();
        }
    }
    if (sessionDelegate) sessionDelegate->sessionRunningChanged(true);
}

void CaptureSession::stop() {
    if (running_) {
        running_ = false;
        if (run_) {
            std::lock_guard lock(shared_->mutex);
            run_->stopping = true;
        }
        shared_->wake.notify_all();
        run_.reset();
    }
    if (sessionDelegate) sessionDelegate->sessionRunningChanged(false);
}

bool CaptureSession::lowPower() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->lowPower;
}

void CaptureSession::setLowPower(bool on) {
    std::lock_guard lock(shared_->mutex);
    shared_->lowPower = on;
}

void CaptureSession::setCaptureDelegate(VNRequestCaptureDelegate* delegate) {
    std::lock_guard lock(shared_->mutex);
    shared_->captureDelegate = delegate;
}

void CaptureSession::setPreview(Preview preview) {
    std::lock_guard lock(shared_->mutex);
    shared_->preview = std::move(preview);
}
