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

    void showImage(const cv::Mat& image);
    const QImage& image() const { return image_; }

    // A copy of an 8-bit picture of one, three (BGR) or four (BGRA) channels; a null image
    // for anything else.
    static QImage imageFromMat(const cv::Mat& mat);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage image_;
};
