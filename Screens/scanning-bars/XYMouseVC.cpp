#include "Screens/scanning-bars/XYMouseVC.h"

#include <QLabel>
#include <QVBoxLayout>

#include "Screens/ModeState.h"
#include "platform/windows/WindowLevel.h"

XYMouseVC::XYMouseVC() : WindowController(new QWidget) {
    window()->setWindowTitle(windowTitle);
    window()->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(window());
    layout->addWidget(new QLabel("XY", window()));
    window()->resize(60, 30);
    platform::setWindowLevel(window(), 9999);
}

void XYMouseVC::stopScanning() {
    xyModeOn = false;
    close();
    platform::closeWindowsTitled(windowTitle);
}
