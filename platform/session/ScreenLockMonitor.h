#pragma once

#include <QObject>

namespace platform {

class NotificationCenter;

// Follows the desktop's screen lock over D-Bus (the freedesktop and GNOME screen savers on the
// session bus, logind's session on the system bus) and posts "com.apple.screenIsLocked" and
// "com.apple.screenIsUnlocked" on the program's notification centre.
class ScreenLockMonitor : public QObject {
    Q_OBJECT
  public:
    explicit ScreenLockMonitor(NotificationCenter& notifications);

  private slots:
    void activeChanged(bool active);
    void locked();
    void unlocked();

  private:
    NotificationCenter& notifications_;
    bool locked_ = false;
};

}  // namespace platform
