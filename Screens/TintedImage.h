#pragma once

#include <QColor>
#include <QImage>

// A copy of `image` whose opaque pixels take `color`; transparent pixels stay transparent.
QImage tintedImage(const QImage& image, const QColor& color);
