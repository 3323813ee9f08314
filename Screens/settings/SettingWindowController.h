#pragma once

#include <QPointer>
#include <QRectF>

#include "Screens/settings/KeyboardSettingVC.h"
#include "platform/windows/WindowController.h"

// The frame of the settings window, bottom-left screen coordinates: beside the desktop's
// panel, 95 points above the bottom, as high as the window's current height allows.
QRectF settingsWindowFrame(double screenWidth, int dockPosition, double dockSize,
                           double currentHeight);

// The settings window is no longer open, however it was closed: the flag falls and the
// toolbar's Setting button is told.
void settingsWindowClosed();

// Shows the settings window, made only when none is on screen: there is at most one.
void showSettingsWindow();
bool settingsWindowShown();

// Controller of the settings window, titled with the localised "Setting", whose content is
// the settings container. The window never takes the keyboard focus: nothing in it is typed
// into, and the user's application keeps receiving the on-screen keyboard's keys.
class SettingWindowController : public platform::WindowController {
    Q_OBJECT
  public:
    SettingWindowController();
    KeyboardSettingVC* contentViewController() const { return content_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void windowDidLoad();
    QPointer<KeyboardSettingVC> content_;
};
