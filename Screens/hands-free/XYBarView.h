#pragma once

#include <QColor>
#include <QWidget>

#include <memory>

#include "platform/windows/SolidWindow.h"

// The cross-bar window's content. It shows and paints nothing itself: the bars and the ring are
// a solid window under it in their colour that follows the pointer by itself. As the pointer
// moves only that window's shape changes, nothing is painted again and the program's main thread
// is not woken. So too with a compositor: bars painted in a translucent window would wake the
// main thread on every move to paint them and hand the window over again.
class XYBarView : public QWidget {
  public:
    XYBarView();
    // An invalid colour draws nothing.
    void setAppearance(const QColor& color, double barWidth, double ringSize);
    // Whether the bars follow the pointer, until `stopFollowing`.
    bool followsPointer() const { return following_; }
    void stopFollowing();

  protected:
    void moveEvent(QMoveEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    void follow();
    void placeSolidWindow();

    QColor color_;
    double barWidth_ = 0;
    double ringSize_ = 0;
    std::unique_ptr<platform::SolidWindow> solid_;
    bool following_ = true;
};
