#include "Screens/Radar/RadarPanel.h"

#include <QMouseEvent>

#include "Screens/AccessibleInterfaces.h"
#include "platform/Platform.h"
#include "platform/windows/ClickCatchers.h"
#include "platform/windows/InputTransparency.h"

RadarPanel::RadarPanel()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                           Qt::WindowDoesNotAcceptFocus) {
    // Qt never fills the window: of its backing store it touches only the ring's pages.
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowKind(this, WindowKind::unread);
    catcher_ = platform::clickCatchers().make(this);
    catcher_->onButtonPress([this](const platform::CaughtButton& caught) {
        if (caught.button == Qt::LeftButton || caught.button == Qt::RightButton)
            press(caught.button == Qt::LeftButton ? platform::MouseButton::Left
                                                  : platform::MouseButton::Right,
                  caught.timeMs, caught.position);
    });
}

void RadarPanel::setIgnoresMouseEvents(bool ignores) {
    platform::setIgnoresMouseEvents(this, ignores);
    catcher_->setCatching(!ignores);
}

void RadarPanel::coverScreen(const QRect& screen) {
    setGeometry(screen);
    catcher_->setGeometry(screen);
}

void RadarPanel::mousePressEvent(QMouseEvent* event) {
    const auto button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton) return;
    press(button == Qt::LeftButton ? platform::MouseButton::Left : platform::MouseButton::Right,
          std::uint32_t(event->timestamp()), event->globalPosition());
}

void RadarPanel::press(platform::MouseButton button, std::uint32_t timeMs, QPointF where) {
    const int count = clicks_.press(unsigned(button), timeMs, where);
    if (pressed) pressed(button, count);
}
