#include "Screens/hands-free/CameraImageWindow.h"

#include <QPainter>
#include <QRegion>

#include "platform/windows/NonActivating.h"

CameraImageWindow::CameraImageWindow(const QString& title) {
    setWindowTitle(title);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CameraImageWindow::showImage(const QImage& image) {
    image_ = image;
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
    // A picture of another format would be converted at every paint, a full-screen one for
    // milliseconds.
    return QImage(mat.data, mat.cols, mat.rows, static_cast<qsizetype>(mat.step), format)
        .convertToFormat(QImage::Format_RGB32);
}

void CameraImageWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect target;
    if (!image_.isNull()) {
        const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);
        target =
            QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        painter.drawImage(target, image_);
    }
    // Black only around the picture: a fill under it would double the paint.
    for (const QRect& margin : QRegion(rect()).subtracted(target))
        painter.fillRect(margin, Qt::black);
}
