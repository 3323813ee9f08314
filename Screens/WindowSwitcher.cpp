#include "Screens/WindowSwitcher.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Screens/AccessibleInterfaces.h"
#include "Screens/AlertBox.h"
#include "Screens/CommonFunctions.h"
#include "Screens/LocalizedString.h"
#include "Screens/ThemeColors.h"
#include "Screens/ToolbarClearance.h"
#include "platform/Platform.h"
#include "platform/windows/DesktopWindows.h"
#include "platform/windows/WindowLevel.h"

namespace {

const QString windowName = QStringLiteral("WindowSwitcher");
constexpr int windowWidth = 420;
// As high as the program's other buttons, a target a pointer user hits.
constexpr int buttonHeight = 50;

QPointer<WindowSwitcher> current;

}  // namespace

WindowSwitcher::WindowSwitcher() : WindowController(new QWidget) {
    window()->setObjectName(windowName);
    window()->setWindowTitle(localizedString("Open windows"));
    setWindowKind(window(), WindowKind::dialog);
    auto* layout = new QVBoxLayout(window());
    const QFontMetrics metrics(window()->font());
    for (const auto& open : platform::desktopWindows().openWindows()) {
        // Long titles are cut to the list's width on the button; its name keeps the whole.
        auto* button = new QPushButton(
            metrics.elidedText(open.title, Qt::ElideMiddle, windowWidth - 40), window());
        button->setAccessibleName(open.title);
        button->setMinimumHeight(buttonHeight);
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
        const std::uint64_t id = open.id;
        connect(button, &QPushButton::clicked, this, [this, id] {
            platform::desktopWindows().activate(id);
            close();
        });
    }
    auto* cancel = new QPushButton(localizedString("Cancel"), window());
    cancel->setMinimumHeight(buttonHeight);
    cancel->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, [this] { close(); });
    window()->setStyleSheet(QString("QWidget { color: %1; }").arg(themeBlueColor().name()));
    window()->resize(windowWidth, window()->sizeHint().height());
    centreClearOfToolbar(window());
    platform::setWindowLevel(window(), 9999);
}

void WindowSwitcher::show() {
    if (current) current->close();
    auto& windows = platform::desktopWindows();
    if (!windows.canSwitchWindows()) {
        sharedCommonFunctions().showAlert(
            localizedString("Windows cannot be switched"),
            localizedString("This desktop's window manager does not list its open windows, so "
                            "they cannot be shown or switched from here."),
            false, informationAlertType);
        return;
    }
    if (windows.openWindows().empty()) {
        sharedCommonFunctions().showAlert(localizedString("Open windows"),
                                          localizedString("No window is open to switch to."), false,
                                          informationAlertType);
        return;
    }
    current = new WindowSwitcher;
    current->showWindow();
}

WindowSwitcher* WindowSwitcher::shown() {
    return current;
}

void showWindowOverview(const QString& script) {
    const bool started = sharedCommonFunctions().runScriptResource(script, [](bool succeeded) {
        if (!succeeded) WindowSwitcher::show();
    });
    if (!started) WindowSwitcher::show();
}
