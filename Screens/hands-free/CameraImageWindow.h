#pragma once

#include <QImage>
#include <QWidget>

#include <opencv2/core/mat.hpp>

// A top-level window that shows one camera picture: sized to the picture, or scaled to fit
// when full screen.
class CameraImageWindow : public QWidget {
    Q_OBJECT
  public:
    explicit CameraImageWindow(const QString& title);

    // An image made by `imageFromMat`.
    void showImage(const QImage& image);
    const QImage& image() const { return image_; }

    // A copy of an 8-bit picture of one, three (BGR) or four (BGRA) channels, in the backing
    // store's own format so that a paint only scales it; a null image for anything else. Safe
    // on any thread, so the camera loop makes it off the main thread.
    static QImage imageFromMat(const cv::Mat& mat);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage image_;
};
