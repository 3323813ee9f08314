#include "Screens/Radar/BeamRows.h"

#include <algorithm>
#include <cmath>

namespace {

// Rows a piece spans: whole device rows at the device pixel ratios of 1 to 3 in quarter steps.
constexpr int bandRows = 16;

// The part of a convex polygon on one side of the row line y, kept where `keep` holds.
template <typename Keep>
QPolygonF cutAt(const QPolygonF& polygon, double y, Keep keep) {
    QPolygonF out;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        if (keep(a.y())) out << a;
        if (keep(a.y()) != keep(b.y()))
            out << QPointF(a.x() + (b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()), y);
    }
    return out;
}

}  // namespace

void paintBeamRows(QPainter& painter, const QRectF& strip, const QColor& color,
                   const QTransform& transform, int top, int bottom) {
    const QPolygonF rectangle = transform.map(QPolygonF(strip));
    const QRectF bounds = rectangle.boundingRect();
    // Bands at fixed rows, whatever rows are asked for, so that a pixel comes out the same
    // however the view's repaints fall.
    const int first = std::max(top, int(std::floor(bounds.top())));
    const int end = std::min(bottom, int(std::ceil(bounds.bottom())));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    for (int band = int(std::floor(double(first) / bandRows)) * bandRows; band < end;
         band += bandRows) {
        const double from = band, to = band + bandRows;
        QPolygonF piece = cutAt(rectangle, from, [from](double y) { return y >= from; });
        piece = cutAt(piece, to, [to](double y) { return y <= to; });
        if (piece.size() < 3) continue;
        // Twice round, filled by winding: the edges' coverage counts double as in the stroke.
        piece << piece.first();
        piece += piece;
        painter.drawPolygon(piece, Qt::WindingFill);
    }
    painter.restore();
}
