#pragma once

#include "platform/windows/WindowController.h"

// The radar beam's window, titled with the localised "RotatingView". Until the beam comes,
// the window only shows that the mode runs.
class RadarController : public platform::WindowController {
    Q_OBJECT
  public:
    RadarController();
    void closeRadar();
};
