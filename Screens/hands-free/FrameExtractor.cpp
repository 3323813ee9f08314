#include "Screens/hands-free/FrameExtractor.h"

#include <QImage>
#include <QMetaObject>

#include <opencv2/imgproc.hpp>

#include "Screens/hands-free/FrameExtractorDelegate.h"
#include "platform/camera/CameraOpener.h"

FrameExtractor::FrameExtractor(QObject* parent) : QObject(parent) {
    // The camera seam gives pictures at the camera's own size.
    source_ = platform::openCamera(0);
    if (source_ && source_->isOpened()) reader_ = std::thread([this] { readFrames(); });
}

FrameExtractor::~FrameExtractor() {
    // The reader sees the flag after its current read; the source is only its own till then.
    stopping_ = true;
    if (reader_.joinable()) reader_.join();
}

void FrameExtractor::readFrames() {
    cv::Mat picture;
    cv::Mat rgb;
    while (!stopping_) {
        source_->read(picture);
        if (picture.empty()) {
            if (!source_->isOpened()) return;
            // A camera that gives nothing is asked again shortly, not in a busy loop.
            std::this_thread::sleep_for(std::chrono::milliseconds(33));
            continue;
        }
        if (imagePending_) continue;
        cv::cvtColor(picture, rgb, cv::COLOR_BGR2RGB);
        QImage image =
            QImage(rgb.data, rgb.cols, rgb.rows, int(rgb.step), QImage::Format_RGB888).copy();
        imagePending_ = true;
        // Queued with the extractor as context: dropped when the extractor is gone.
        QMetaObject::invokeMethod(
            this,
            [this, image = std::move(image)] {
                imagePending_ = false;
                if (delegate) delegate->frameCaptured(image);
            },
            Qt::QueuedConnection);
    }
}
