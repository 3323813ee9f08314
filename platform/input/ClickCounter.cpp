#include "platform/input/ClickCounter.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>

namespace platform {

int ClickCounter::press(unsigned button, std::uint32_t timeMs, QPointF where) {
    const bool app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    const int interval = app ? QGuiApplication::styleHints()->mouseDoubleClickInterval() : 400;
    const int distance = app ? QGuiApplication::styleHints()->mouseDoubleClickDistance() : 5;
    const bool continues = count_ > 0 && button == button_ &&
                           timeMs - time_ <= static_cast<std::uint32_t>(interval) &&
                           (where - where_).manhattanLength() <= distance;
    count_ = continues ? count_ + 1 : 1;
    button_ = button;
    time_ = timeMs;
    where_ = where;
    return count_;
}

int ClickCounter::release() const {
    return std::max(count_, 1);
}

}  // namespace platform
