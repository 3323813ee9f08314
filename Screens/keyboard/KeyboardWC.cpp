#include "Screens/keyboard/KeyboardWC.h"

#include <QEvent>

#include <algorithm>

#include "Screens/InputSourceSelection.h"
#include "Screens/KeyboardGeometry.h"
#include "Screens/ModeState.h"
#include "Screens/ScreenGeometry.h"
#include "Screens/ThemeColors.h"
#include "Screens/keyboard/KeyboardPanel.h"
#include "platform/Platform.h"
#include "platform/display/Coordinates.h"
#include "platform/windows/WindowLevel.h"

namespace {

constexpr int keyboardLevel = 1501;
constexpr double margin = 2 * KeyboardVC::margin;

// `frame` moved the least needed to lie within `area`, both in bottom-left coordinates (y is
// the bottom edge); a frame larger than the area keeps its left and top edges inside it.
QRectF keptWithin(QRectF frame, const QRectF& area) {
    const double x =
        std::max(area.x(), std::min(frame.x(), area.x() + area.width() - frame.width()));
    const double y =
        std::min(area.y() + area.height() - frame.height(), std::max(frame.y(), area.y()));
    frame.moveTo(x, y);
    return frame;
}

}  // namespace

KeyboardWC::KeyboardWC() : WindowController(new KeyboardPanel) {
    content_ = new KeyboardVC(window());
    connect(content_, &KeyboardVC::keyAreaResized, this, &KeyboardWC::fitKeyArea);
    window()->installEventFilter(this);
    windowDidLoad();
}

void KeyboardWC::windowDidLoad() {
    // The keys post US key codes, so the US layout must be active while the keyboard is up.
    selectInputSource("com.apple.keylayout.US", true);
    // A click on a key leaves the focus in the application being typed into.
    window()->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    window()->setAttribute(Qt::WA_ShowWithoutActivating);
    platform::setWindowLevel(window(), keyboardLevel);
    window()->setWindowTitle(windowTitle);
    window()->setAutoFillBackground(true);
    QPalette palette = window()->palette();
    palette.setColor(QPalette::Window, themeBlueColor());
    window()->setPalette(palette);
    // The key area's size, zoomed by the same record (the first one).
    const QSizeF area = content_->keyboardSize().value_or(QSizeF());
    const QPointF anchor = autoKeyboardAnchor.value_or(QPointF(0, 0));
    const QPointF origin =
        keyboardOriginNearPoint(anchor.x(), anchor.y(), area.width(), area.height());
    placeFrame(QRectF(origin, area + QSizeF(margin, margin)));
}

void KeyboardWC::showWindow() {
    if (!window()) return;
    window()->show();
    platform::raiseWindowsByLevel();
}

void KeyboardWC::fitKeyArea(QSizeF size) {
    if (!window()) return;
    const double screenHeight = screenSize().height();
    const QRectF current = platform::flippedRect(QRectF(window()->geometry()), screenHeight);
    const double topEdge = current.y() + current.height();
    const QSizeF frameSize = size + QSizeF(margin, margin);
    placeFrame(QRectF(QPointF(current.x(), topEdge - frameSize.height()), frameSize));
}

void KeyboardWC::placeFrame(QRectF frame) {
    // Whole points, as the key area's size is, so that the edges kept on the screen stay there.
    frame.setSize(frame.size().toSize());
    if (const auto visible = platform::display().mainScreenVisibleFrame())
        frame = keptWithin(frame, *visible);
    window()->setGeometry(platform::flippedRect(frame, screenSize().height()).toRect());
    keyboardWindowOrigin = frame.topLeft();
}

void KeyboardWC::windowDidUpdate() {
    if (!window()) {
        keyboardWindowOrigin.reset();
        return;
    }
    keyboardWindowOrigin =
        platform::flippedRect(QRectF(window()->frameGeometry()), screenSize().height()).topLeft();
}

bool KeyboardWC::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        windowDidUpdate();
    return false;
}
