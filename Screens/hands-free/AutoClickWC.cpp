#include "Screens/hands-free/AutoClickWC.h"

#include <QVBoxLayout>

#include "Screens/LocalizedString.h"
#include "Screens/ScreenGeometry.h"
#include "Screens/ThemeColors.h"
#include "Screens/ToolbarClearance.h"
#include "Screens/hands-free/DwellTimers.h"
#include "platform/display/Coordinates.h"
#include "platform/windows/NonActivating.h"
#include "platform/windows/WindowLevel.h"

namespace {

constexpr int barLevel = 1501;

}  // namespace

QPointer<AutoClickWC>& sharedAutoClickWC() {
    static QPointer<AutoClickWC> bar;
    return bar;
}

const QStringList& AutoClickWC::windowTitles() {
    static const QStringList titles{
        "Auto Click",      "Clic automatique", "לחץ אוטומטית",
        "Automatisk klik", "Clic automatico",  "Clique automaticamente",
        "Window",          "blackVc",          "שחור",
    };
    return titles;
}

AutoClickWC::AutoClickWC() : WindowController(new QWidget) {
    window()->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    platform::makeNonActivating(window());
    window()->setWindowTitle(localizedString("Auto Click"));
    window()->setAutoFillBackground(true);
    QPalette palette = window()->palette();
    palette.setColor(QPalette::Window, lightBackgroundColor());
    window()->setPalette(palette);
    content_ = new AutoClickVC(window());
    auto* layout = new QVBoxLayout(window());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_);
    window()->setFixedSize(window()->sizeHint());
    windowDidLoad();
}

void AutoClickWC::showWindow() {
    window()->show();
    platform::raiseWindowsByLevel();
}

void AutoClickWC::windowDidLoad() {
    platform::setWindowLevel(window(), barLevel);
    // Origin (0, 0): the bottom-left corner of the main screen.
    const QRectF frame(QPointF(0, 0), QSizeF(window()->size()));
    window()->move(platform::flippedRect(frame, screenSize().height()).topLeft().toPoint());
    moveClearOfToolbar(window());
}

void AutoClickWC::closeAutoClickWindows() {
    dwellTimers().stopAll();
    for (const auto& title : windowTitles()) platform::closeWindowsTitled(title);
}
