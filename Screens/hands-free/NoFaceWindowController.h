#pragma once

#include <QPointer>

#include "Screens/hands-free/NoFacePanel.h"
#include "platform/windows/WindowController.h"

// Controls the no-face window, whose panel takes the keyboard focus only when asked.
class NoFaceWindowController : public platform::WindowController {
    Q_OBJECT
  public:
    NoFaceWindowController();

    QPointer<NoFacePanel> facePanel;
    void windowDidLoad();
};
