#include "Screens/DropDownList.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>

#include "platform/windows/NonActivating.h"
#include "platform/windows/WindowLevel.h"

namespace {

// That of an alert, one under the scanning modes.
constexpr int listLevel = 9998;

}  // namespace

DropDownList::DropDownList(QWidget* parent)
    : QComboBox(parent),
      pressesElsewhere_(platform::EventMasks::leftMouseDown | platform::EventMasks::rightMouseDown,
                        [this](const platform::InputEvent&) { hidePopup(); }) {
    setFocusPolicy(Qt::NoFocus);
    // A popup window would grab the keyboard and the pointer while it is open; a frameless tool
    // window above the others, placed by the program and taking no input focus, grabs nothing.
    auto* window = list();
    window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                           Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    platform::makeNonActivating(window);
    // Over the program's other windows but under the scanning modes: a switch user's press must
    // reach the running mode, whose click then chooses the row under its sight.
    platform::setWindowLevel(window, listLevel);
}

QWidget* DropDownList::list() const {
    return view()->window();
}

void DropDownList::showPopup() {
    // A screen reader names the open list as it names the box.
    view()->setAccessibleName(accessibleName());
    QComboBox::showPopup();
    if (!list()->isVisible()) return;
    platform::raiseWindowsByLevel();
    qApp->installEventFilter(this);
    if (auto* top = window()) top->installEventFilter(this);
    pressesElsewhere_.start();
}

void DropDownList::hidePopup() {
    pressesElsewhere_.stop();
    qApp->removeEventFilter(this);
    if (auto* top = window()) top->removeEventFilter(this);
    QComboBox::hidePopup();
}

bool DropDownList::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (watched == window() && (type == QEvent::Hide || type == QEvent::Close)) {
        hidePopup();
    } else if (type == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != list()) {
            hidePopup();
            // A press on the box itself only closes its list, as it would close a popup.
            if (widget == this) return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}
