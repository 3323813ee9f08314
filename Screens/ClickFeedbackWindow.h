#pragma once

#include <QPointer>
#include <QWidget>

#include "Screens/CursorView.h"

// The transparent window in which the click ring shows; clicks pass through it. It is only as
// large as the ring, which it moves with, so that it keeps no screen-sized backing store.
// Without a compositor only the ring itself is part of the window, so nothing else turns black.
class ClickFeedbackWindow : public QWidget {
    Q_OBJECT
  public:
    ClickFeedbackWindow();
    CursorView* cursorView() const { return cursorView_; }
    // Puts the ring's square at `frame`, top-left screen points.
    void placeRing(const QRect& frame);

  private:
    void updateShape();
    QPointer<CursorView> cursorView_;
    bool masked_;
};
