#pragma once

#include <QObject>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/camera/FrameSource.h"

class FrameExtractorDelegate;

// Opens the first camera at once and hands every picture, as an image of one point per pixel,
// to its delegate on the main thread. Pictures are read on a thread of the extractor's own; one
// that comes while the previous image still waits for the main thread is dropped.
class FrameExtractor : public QObject {
    Q_OBJECT
  public:
    explicit FrameExtractor(QObject* parent = nullptr);
    ~FrameExtractor() override;

    // Not owned; clear it before the delegate goes.
    FrameExtractorDelegate* delegate = nullptr;

  private:
    void readFrames();

    std::unique_ptr<platform::FrameSource> source_;
    std::atomic<bool> stopping_ = false;
    std::atomic<bool> imagePending_ = false;
    std::thread reader_;
};
