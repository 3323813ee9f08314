#pragma once

#include <QColor>
#include <QRegion>
#include <QWidget>

#include <memory>

#include "Screens/hands-free/CrossBarGeometry.h"
#include "platform/windows/SolidWindow.h"

// The cross-bar window's content: the two bars and the ring outline. With a compositor they are
// painted in this one translucent widget where the controller moves them. Without one its
// transparent parts would show black, so it shows and paints nothing itself, and the bars and
// the ring are a solid window under it in their colour that follows the pointer by itself: as the
// pointer moves only that window's shape changes, nothing is painted again and the program's main
// thread is not woken.
class XYBarView : public QWidget {
  public:
    XYBarView();
    // An invalid colour draws nothing.
    void setAppearance(const QColor& color, double barWidth, double ringSize);
    // Whether the bars follow the pointer without being moved, until `stopFollowing`.
    bool followsPointer() const { return solid_ && following_; }
    void stopFollowing();
    // With a compositor: the bars are painted there.
    void moveBars(const CrossBarGeometry& geometry);

  protected:
    void paintEvent(QPaintEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    static QRegion covered(const CrossBarGeometry& geometry);
    void follow();
    void placeSolidWindow();

    QColor color_;
    double barWidth_ = 0;
    double ringSize_ = 0;
    CrossBarGeometry geometry_;
    // Without a compositor: the bars and the ring.
    std::unique_ptr<platform::SolidWindow> solid_;
    bool following_ = true;
};
