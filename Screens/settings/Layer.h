#pragma once

#include <QColor>
#include <QRectF>

#include <vector>

class QPainter;

// The drawn look of a settings view or button, as the layer of the other platform held it:
// a background, rounded corners chosen by a mask, a border and strips laid on top.
// Corners and strips use the bottom-left origin of the view, so "max-y" is the top edge.
struct Layer {
    enum Corner {
        MinXMinY = 1,
        MaxXMinY = 2,
        MinXMaxY = 4,
        MaxXMaxY = 8,
        AllCorners = MinXMinY | MaxXMinY | MinXMaxY | MaxXMaxY,
    };
    struct Strip {
        QRectF rect;  // bottom-left origin
        QColor color;
    };

    QColor background = Qt::transparent;
    qreal cornerRadius = 0;
    int maskedCorners = AllCorners;
    qreal borderWidth = 0;
    QColor borderColor = Qt::black;
    std::vector<Strip> strips;

    // The two corners on the left (min-x) or right (max-x) side.
    static int sideCorners(bool maxX) { return maxX ? MaxXMinY | MaxXMaxY : MinXMinY | MinXMaxY; }
    void paint(QPainter& painter, const QRectF& bounds) const;
};
