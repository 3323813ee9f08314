#include "Screens/AlertBoxWC.h"

#include <QVBoxLayout>

#include "Screens/ModeState.h"
#include "platform/windows/WindowLevel.h"

namespace {

const QString windowTitle = QStringLiteral("AlertBox");

}  // namespace

AlertBoxWC::AlertBoxWC() : WindowController(new QWidget) {
    window()->setWindowTitle(windowTitle);
    content_ = new AlertBox(window());
    auto* layout = new QVBoxLayout(window());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_);
    window()->resize(420, 180);
    // However the dialog goes, the lock goes with it once no dialog is left.
    connect(window(), &QObject::destroyed, [](QObject* gone) {
        auto open = platform::windowsTitled(windowTitle);
        open.removeIf([gone](QWidget* w) { return static_cast<QObject*>(w) == gone; });
        alertShowing = !open.isEmpty();
    });
    windowDidLoad();
}

void AlertBoxWC::windowDidLoad() {
    platform::setWindowLevel(window(), 9999);
    window()->raise();
}

void AlertBoxWC::closeAlertWindows() {
    platform::closeWindowsTitled(windowTitle);
}
