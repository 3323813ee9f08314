#pragma once

#include <QWidget>

// The keyboard's window: a utility window above ordinary windows. Its controller makes it one
// that never takes the keyboard focus.
class KeyboardPanel : public QWidget {
    Q_OBJECT
  public:
    KeyboardPanel();
};
