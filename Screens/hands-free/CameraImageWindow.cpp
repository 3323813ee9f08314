#include "Screens/hands-free/CameraImageWindow.h"

#include <QPainter>

#include "platform/windows/NonActivating.h"

CameraImageWindow::CameraImageWindow(const QString& title) {
    setWindowTitle(title);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CameraImageWindow::showImage(const cv::Mat& image) {
    image_ = imageFromMat(image);
    if (!isFullScreen() && image_.size() != size()) resize(image_.size());
    if (!isVisible()) {
        // The user's application keeps the focus; "w" reaches this window while the pointer is
        // over it and the desktop gives keys to the window under the pointer.
        platform::makeNonActivating(this);
        show();
        raise();
    }
    update();
}

QImage CameraImageWindow::imageFromMat(const cv::Mat& mat) {
    if (mat.empty() || mat.depth() != CV_8U) return {};
    QImage::Format format;
    switch (mat.channels()) {
        case 1:
            format = QImage::Format_Grayscale8;
            break;
        case 3:
            format = QImage::Format_BGR888;
            break;
        case 4:
            format = QImage::Format_ARGB32;  // BGRA in memory on little-endian machines
            break;
        default:
            return {};
    }
    return QImage(mat.data, mat.cols, mat.rows, static_cast<qsizetype>(mat.step), format).copy();
}

void CameraImageWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (image_.isNull()) return;
    const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                       fitted);
    painter.drawImage(target, image_);
}
