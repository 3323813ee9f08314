#include "Screens/AlertBoxWC.h"

#include <QApplication>
#include <QVBoxLayout>

#include "Screens/AccessibleInterfaces.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/ToolbarClearance.h"
#include "platform/windows/WindowLevel.h"

namespace {

const QString windowName = QStringLiteral("AlertBox");
constexpr int windowWidth = 420;

}  // namespace

AlertBoxWC::AlertBoxWC() : WindowController(new QWidget) {
    window()->setObjectName(windowName);
    window()->setWindowTitle(alertTitle.isEmpty() ? localizedString("Corvane Accessibility")
                                                  : alertTitle);
    // The dialog is answered by clicks: the user's application keeps the keyboard.
    window()->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    setWindowKind(window(), WindowKind::alert);
    content_ = new AlertBox(window());
    auto* layout = new QVBoxLayout(window());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_);
    // As high as the wrapped message needs, no more.
    window()->resize(windowWidth, window()->hasHeightForWidth()
                                      ? window()->heightForWidth(windowWidth)
                                      : window()->sizeHint().height());
    // In the middle of the screen, where a window manager would put a dialog too, below the
    // toolbar.
    centreClearOfToolbar(window());
    // However the dialog goes, the lock goes with it once no dialog is left.
    connect(window(), &QObject::destroyed, [](QObject* gone) {
        auto open = alertWindows();
        open.removeIf([gone](QWidget* w) { return static_cast<QObject*>(w) == gone; });
        alertShowing = !open.isEmpty();
    });
    windowDidLoad();
}

void AlertBoxWC::windowDidLoad() {
    // Under the scanning modes: a switch user's press lands wherever the pointer is, over the
    // alert too, and must reach the mode, whose click then presses the alert's button.
    platform::setWindowLevel(window(), 9998);
    window()->raise();
}

QList<QWidget*> AlertBoxWC::alertWindows() {
    QList<QWidget*> found;
    for (auto* window : QApplication::topLevelWidgets())
        if (window->objectName() == windowName) found << window;
    return found;
}

void AlertBoxWC::closeAlertWindows() {
    for (auto* window : alertWindows()) window->close();
}
