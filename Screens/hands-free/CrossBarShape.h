#pragma once

#include <QRegion>
#include <QSizeF>

// The pixels that the cross bars and their ring cover with the pointer at a position, for one
// bar width and ring size over a window of one size. A copy serves one thread at a time: it keeps
// the ring's outline, which keeps its pixels as the ring moves by whole pixels, and works it out
// again only when the outline's size or the inner ellipse's place in it changes.
class CrossBarShape {
  public:
    CrossBarShape(QSizeF window, double barWidth, double ringSize);
    // `pointer` in the window's top-left coordinates.
    QRegion at(QPointF pointer);

  private:
    QSizeF window_;
    double barWidth_;
    double ringSize_;
    // The ring's outline at the origin, for an outer size and an inner ellipse in it.
    QSize outer_;
    QRect inside_;
    QRegion outline_;
};
