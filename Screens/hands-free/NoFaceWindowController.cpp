#include "Screens/hands-free/NoFaceWindowController.h"

NoFaceWindowController::NoFaceWindowController() : WindowController(new NoFacePanel) {
    facePanel = qobject_cast<NoFacePanel*>(window());
    windowDidLoad();
}

void NoFaceWindowController::windowDidLoad() {
    if (!facePanel) return;
    facePanel->setAttribute(Qt::WA_ShowWithoutActivating);
}
