#pragma once

#include <QPointer>
#include <QWidget>

#include "Screens/CursorView.h"

// The transparent full-screen window in which the click ring shows; clicks pass through it.
// Without a compositor only the ring itself is part of the window, so nothing else turns black.
class ClickFeedbackWindow : public QWidget {
    Q_OBJECT
  public:
    ClickFeedbackWindow();
    CursorView* cursorView() const { return cursorView_; }

  private:
    void updateShape();
    QPointer<CursorView> cursorView_;
    bool masked_;
};
