#pragma once

#include <QMargins>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

class QScreen;

namespace platform {

// The one conversion between the program's points (Qt's device-independent pixels) and the X
// server's device pixels, for everything that crosses between them: synthetic input, pointer
// reads, input-only windows, frame extents, accessibility extents. The ratio is the main
// screen's, fractional ones included (Xft.dpi 144 or QT_SCALE_FACTOR=1.5 give 1.5). Points go
// out rounded as Qt rounds its own windows' geometry, so that a point lands on the pixel Qt
// paints it at; pixels come back unrounded.
//
// A screen's points are scaled about its origin, which Qt keeps in pixels: a second screen
// that starts at pixel 2560 starts at point 2560 too.
class DevicePixels {
  public:
    explicit DevicePixels(double ratio, QPoint origin = {})
        : ratio_(ratio > 0 ? ratio : 1.0), origin_(origin) {}
    // The main screen's ratio; 1 without a screen.
    static DevicePixels ofMainScreen();
    // That screen's ratio about its origin; 1 about none without a screen.
    static DevicePixels ofScreen(const QScreen* screen);

    double ratio() const { return ratio_; }

    QPoint toDevice(QPointF point) const {
        return origin_ + ((point - QPointF(origin_)) * ratio_).toPoint();
    }
    // Origin and size rounded apart, as Qt maps a window's geometry.
    QRect toDevice(const QRectF& rect) const {
        return {toDevice(rect.topLeft()), (rect.size() * ratio_).toSize()};
    }

    QPointF toPoints(QPointF pixels) const {
        return QPointF(origin_) + (pixels - QPointF(origin_)) / ratio_;
    }
    QSizeF toPoints(QSizeF pixels) const { return pixels / ratio_; }
    // Whole points, for margins that are laid around whole-point geometry.
    QMargins toPoints(const QMargins& pixels) const {
        const auto points = [this](int value) { return qRound(value / ratio_); };
        return {points(pixels.left()), points(pixels.top()), points(pixels.right()),
                points(pixels.bottom())};
    }

  private:
    double ratio_;
    QPoint origin_;
};

}  // namespace platform
