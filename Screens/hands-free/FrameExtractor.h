#pragma once

#include <QObject>

#include <memory>

class FrameExtractorDelegate;

// Opens the first camera at 352 x 288 and hands every picture, as an image of one point per
// pixel, to its delegate on the main thread. The camera is opened and read on a thread of the
// extractor's own, which owns the device with it, so the extractor's end never waits for a
// read; a picture that comes while the previous image still waits for the main thread is
// dropped.
class FrameExtractor : public QObject {
    Q_OBJECT
  public:
    static constexpr int captureWidth = 352;
    static constexpr int captureHeight = 288;

    explicit FrameExtractor(QObject* parent = nullptr);
    ~FrameExtractor() override;

    // Not owned; clear it before the delegate goes.
    FrameExtractorDelegate* delegate = nullptr;

  private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};
