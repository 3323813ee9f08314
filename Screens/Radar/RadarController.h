#pragma once

#include "Screens/Radar/RadarPanel.h"
#include "Screens/Radar/RotatingVC.h"
#include "platform/windows/WindowController.h"

// The radar mode's window, titled with the localised "RotatingView": the beam over the whole
// main screen at the scanning modes' level, taking every click of the user.
class RadarController : public platform::WindowController {
    Q_OBJECT
  public:
    RadarController();

    RadarPanel* radarPanel() const { return static_cast<RadarPanel*>(window()); }
    RotatingVC* contentViewController() const { return contentViewController_; }

    void setUpRadarWindow();
    // Radar mode off and the window closed; the hub's stop closes the others of its title.
    void closeRadar();
    // Shown without taking the keyboard focus from the application the user works in.
    void showWindow();

    static constexpr int loadingLevel = 1500;
    static constexpr int level = 9999;

  private:
    void windowDidLoad();

    RotatingVC* contentViewController_;
};
