#pragma once

#include <QRectF>

#include "platform/windows/WindowController.h"

// The frame of the settings window, bottom-left screen coordinates: beside the desktop's
// panel, 95 points above the bottom, as high as the window's current height allows.
QRectF settingsWindowFrame(double screenWidth, int dockPosition, double dockSize,
                           double currentHeight);

// Controller of the settings window, titled with the localised "Setting"; its panes come with
// the settings screens.
class SettingWindowController : public platform::WindowController {
    Q_OBJECT
  public:
    SettingWindowController();

  private:
    void windowDidLoad();
};
