#pragma once

#include <QDBusConnection>
#include <QObject>

namespace platform {

class NotificationCenter;

// Follows the desktop's screen lock over D-Bus (the freedesktop and GNOME screen savers on the
// session bus, logind's session of this process on the system bus) and posts
// "com.apple.screenIsLocked" and "com.apple.screenIsUnlocked" on the program's notification
// centre. Other login sessions' locks are not this one's.
class ScreenLockMonitor : public QObject {
    Q_OBJECT
  public:
    explicit ScreenLockMonitor(NotificationCenter& notifications,
                               QDBusConnection system = QDBusConnection::systemBus(),
                               QDBusConnection session = QDBusConnection::sessionBus());

  private slots:
    void activeChanged(bool active);
    void locked();
    void unlocked();

  private:
    void followSession(const QString& path);

    NotificationCenter& notifications_;
    QDBusConnection system_;
    bool locked_ = false;
};

}  // namespace platform
