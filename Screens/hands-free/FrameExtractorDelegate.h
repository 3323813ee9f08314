#pragma once

#include <QImage>

// Receives each camera picture of a frame extractor, on the main thread.
class FrameExtractorDelegate {
  public:
    virtual ~FrameExtractorDelegate() = default;
    virtual void frameCaptured(const QImage& image) = 0;
};
