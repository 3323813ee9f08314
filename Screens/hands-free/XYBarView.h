#pragma once

#include <QColor>
#include <QRegion>
#include <QWidget>

#include <memory>

#include "Screens/hands-free/CrossBarGeometry.h"
#include "platform/windows/SolidWindow.h"

// The cross-bar window's content: the two bars and the ring outline. With a compositor they are
// painted in this one translucent widget. Without one its transparent parts would show black, so
// it shows and paints nothing itself, and the bars and the ring are a solid window under it in
// their colour, cut to them: as the pointer moves only that window's shape changes, and nothing
// is painted again.
class XYBarView : public QWidget {
  public:
    XYBarView();
    // An invalid colour draws nothing.
    void setAppearance(const QColor& color, double barWidth);
    void moveBars(const CrossBarGeometry& geometry);

  protected:
    void paintEvent(QPaintEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    static QRegion covered(const CrossBarGeometry& geometry);
    QRegion drawn();
    QRegion ringOutline();
    void placeSolidWindow();

    QColor color_;
    double barWidth_ = 0;
    CrossBarGeometry geometry_;
    // The ring's outline at the origin, for an outer size and an inner ellipse in it.
    struct {
        QSize outer;
        QRect inside;
        QRegion outline;
    } ring_;
    // Without a compositor: the bars and the ring.
    std::unique_ptr<platform::SolidWindow> solid_;
};
