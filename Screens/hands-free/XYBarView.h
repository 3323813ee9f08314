#pragma once

#include <QColor>
#include <QRegion>
#include <QWidget>

#include "Screens/hands-free/CrossBarGeometry.h"

// The cross-bar window's content: the two bars and the ring outline, painted in one widget.
class XYBarView : public QWidget {
  public:
    XYBarView();
    // An invalid colour draws nothing.
    void setAppearance(const QColor& color, double barWidth);
    void moveBars(const CrossBarGeometry& geometry);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    static QRegion covered(const CrossBarGeometry& geometry);
    void updateShape();

    QColor color_;
    double barWidth_ = 0;
    CrossBarGeometry geometry_;
};
