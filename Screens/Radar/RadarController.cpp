#include "Screens/Radar/RadarController.h"

#include <QLabel>
#include <QVBoxLayout>

#include "Screens/LocalizedString.h"
#include "platform/windows/WindowLevel.h"

RadarController::RadarController() : WindowController(new QWidget) {
    window()->setWindowTitle(localizedString("RotatingView"));
    window()->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(window());
    layout->addWidget(new QLabel("Radar", window()));
    window()->resize(60, 30);
    platform::setWindowLevel(window(), 1500);
}

void RadarController::closeRadar() {
    close();
}
