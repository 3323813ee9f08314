#include "Screens/hands-free/FrameExtractor.h"

#include <QImage>
#include <QMetaObject>

#include <opencv2/imgproc.hpp>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

#include "Screens/hands-free/FrameExtractorDelegate.h"
#include "platform/camera/CameraOpener.h"

// What the extractor and its reader share; the last to let go frees it.
struct FrameExtractor::Shared {
    std::mutex mutex;                     // held while an image is queued
    FrameExtractor* extractor = nullptr;  // guarded by `mutex`; gone when the extractor is
    std::atomic<bool> imagePending = false;
};

namespace {

// A camera that gives nothing is asked again after this long, not in a busy loop.
constexpr std::chrono::milliseconds emptyReadBackOff(33);

// The conversion of a camera's picture to RGB; none for a kind of picture it cannot be.
std::optional<cv::ColorConversionCodes> toRgb(int type) {
    switch (type) {
        case CV_8UC3:
            return cv::COLOR_BGR2RGB;
        case CV_8UC4:
            return cv::COLOR_BGRA2RGB;
        case CV_8UC1:
            return cv::COLOR_GRAY2RGB;
        default:
            return std::nullopt;
    }
}

}  // namespace

FrameExtractor::FrameExtractor(QObject* parent)
    : QObject(parent), shared_(std::make_shared<Shared>()) {
    auto source = platform::openCamera(0);
    if (!source) return;
    shared_->extractor = this;
    std::thread([shared = shared_, source = std::move(source)] {
        if (!source->open(cv::Size(captureWidth, captureHeight))) return;
        cv::Mat picture;
        cv::Mat rgb;
        for (;;) {
            source->read(picture);
            std::unique_lock lock(shared->mutex);
            if (!shared->extractor || !source->isOpened()) return;
            // A picture of another kind would throw on this thread and end the program.
            const auto conversion = toRgb(picture.type());
            if (picture.empty() || !conversion) {
                lock.unlock();
                std::this_thread::sleep_for(emptyReadBackOff);
                continue;
            }
            if (shared->imagePending) continue;
            cv::cvtColor(picture, rgb, *conversion);
            QImage image =
                QImage(rgb.data, rgb.cols, rgb.rows, int(rgb.step), QImage::Format_RGB888).copy();
            shared->imagePending = true;
            // Queued with the extractor as context: dropped when the extractor is gone.
            auto* extractor = shared->extractor;
            QMetaObject::invokeMethod(
                extractor,
                [extractor, shared, image = std::move(image)] {
                    shared->imagePending = false;
                    if (extractor->delegate) extractor->delegate->frameCaptured(image);
                },
                Qt::QueuedConnection);
        }
    }).detach();
}

FrameExtractor::~FrameExtractor() {
    // The reader lets go of the camera after its current read; nothing waits for that read.
    std::lock_guard lock(shared_->mutex);
    shared_->extractor = nullptr;
}
