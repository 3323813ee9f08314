#include "Screens/TintedImage.h"

#include <QPainter>

QImage tintedImage(const QImage& image, const QColor& color) {
    if (image.isNull()) return image;
    QImage copy = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&copy);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(QRect(QPoint(0, 0), image.size()), color);
    return copy;
}
