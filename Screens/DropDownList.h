#pragma once

#include <QComboBox>

#include "Screens/GlobalEventMonitor.h"

// A drop-down whose open list never takes the keyboard focus from the user's application: the
// list is a window that accepts no focus and grabs neither keyboard nor pointer, so this box
// closes it itself, on a choice, on a press anywhere outside the list (in another application
// or in one of the program's windows) and when the box's window goes.
class DropDownList : public QComboBox {
  public:
    explicit DropDownList(QWidget* parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* list() const;

    GlobalEventMonitor pressesElsewhere_;
};
