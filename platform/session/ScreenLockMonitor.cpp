#include "platform/session/ScreenLockMonitor.h"

#include <QDBusConnection>

#include "platform/notifications/NotificationCenter.h"

namespace platform {

ScreenLockMonitor::ScreenLockMonitor(NotificationCenter& notifications)
    : notifications_(notifications) {
    auto session = QDBusConnection::sessionBus();
    session.connect({}, "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
                    "ActiveChanged", this, SLOT(activeChanged(bool)));
    session.connect({}, "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", "ActiveChanged", this,
                    SLOT(activeChanged(bool)));
    auto system = QDBusConnection::systemBus();
    system.connect("org.freedesktop.login1", {}, "org.freedesktop.login1.Session", "Lock", this,
                   SLOT(locked()));
    system.connect("org.freedesktop.login1", {}, "org.freedesktop.login1.Session", "Unlock", this,
                   SLOT(unlocked()));
}

void ScreenLockMonitor::activeChanged(bool active) {
    active ? locked() : unlocked();
}

// Several sources report one lock; only changes are posted.
void ScreenLockMonitor::locked() {
    if (locked_) return;
    locked_ = true;
    notifications_.post("com.apple.screenIsLocked");
}

void ScreenLockMonitor::unlocked() {
    if (!locked_) return;
    locked_ = false;
    notifications_.post("com.apple.screenIsUnlocked");
}

}  // namespace platform
