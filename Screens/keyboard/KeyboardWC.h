#pragma once

#include <QPointer>
#include <QSizeF>

#include "Screens/keyboard/KeyboardVC.h"
#include "platform/windows/WindowController.h"

// The on-screen keyboard's window, titled "Keyboard": sized by the zoom settings, opened next
// to the click that asked for it and kept wholly on the screen. It never takes the keyboard
// focus, so its keys reach the application that has it.
class KeyboardWC : public platform::WindowController {
    Q_OBJECT
  public:
    KeyboardWC();
    // Shows the panel without activating it.
    void showWindow();
    // Records where the window is, for the scanning modes that scan over it.
    void windowDidUpdate();
    KeyboardVC* contentViewController() const { return content_; }

    static inline const QString windowTitle = QStringLiteral("Keyboard");

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void windowDidLoad();
    // The panel around a key area of `size`, its top edge where it was, on the screen.
    void fitKeyArea(QSizeF size);
    // Moves `frame` (bottom-left coordinates) onto the screen's free area and applies it.
    void placeFrame(QRectF frame);

    // Reads the keyboard settings, creating them when the store has none.
    QPointer<KeyboardVC> content_;
};
