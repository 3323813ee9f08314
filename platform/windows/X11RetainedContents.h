#pragma once

#include <QObject>

namespace platform {

// Has the X server keep what each of the program's windows shows while it is mapped, so that an
// overlay's bars, beam or ring, reshaped as they move over the window, uncover it without an
// exposure: the program is not woken to put the window's image back after every move. Windows
// that cover the whole screen, the overlays themselves, are left out: the server would keep a
// screen-sized image for each. Watches the application's windows while it lives.
class X11RetainedContents final : public QObject {
  public:
    X11RetainedContents();
    ~X11RetainedContents() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace platform
