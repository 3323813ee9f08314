#pragma once

#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <memory>

#include "Screens/keyboard/KeyboardVC.h"
#include "platform/windows/WindowController.h"

namespace platform {
class FrameExtents;
}

// The on-screen keyboard's window, titled "Keyboard": sized by the zoom settings, opened next
// to the click that asked for it and kept wholly on the screen. It is placed by its whole frame,
// the window manager's decoration included, and `keyboardWindowOrigin` is that frame's origin
// throughout. It never takes the keyboard focus, so its keys reach the application that has it.
class KeyboardWC : public platform::WindowController {
    Q_OBJECT
  public:
    KeyboardWC();
    ~KeyboardWC() override;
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
    void showNow();
    void frameExtentsChanged();
    // The window manager's decoration, both sides of each axis together.
    QSizeF decoration() const;
    // The frame beside `autoKeyboardAnchor`, wholly on the screen and leaving the click free.
    void placeNearAnchor();
    // The panel around a key area of `size`, its top edge where it was, on the screen.
    void fitKeyArea(QSizeF size);
    // `frame` (bottom-left coordinates) in whole points, moved onto the screen's free area, clear
    // of the toolbar.
    QRectF onScreen(QRectF frame) const;
    // Puts the window's whole frame at `frame` and publishes its origin.
    void applyFrame(const QRectF& frame);
    // The window's whole frame now, in bottom-left coordinates.
    QRectF currentFrame() const;

    QPointer<KeyboardVC> content_;
    std::unique_ptr<platform::FrameExtents> frameExtents_;
    bool showWhenFramed_ = false;
};
