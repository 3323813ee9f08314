#pragma once

#include <QPointF>
#include <QRectF>

namespace platform {

// Converts between the desktop's top-left origin and the program's bottom-left origin, for a
// main screen `screenHeight` points high. The same conversion serves both directions.
inline QRectF flippedRect(const QRectF& rect, double screenHeight) {
    return {rect.x(), screenHeight - rect.y() - rect.height(), rect.width(), rect.height()};
}

inline QPointF flippedPoint(const QPointF& point, double screenHeight) {
    return {point.x(), screenHeight - point.y()};
}

}  // namespace platform
