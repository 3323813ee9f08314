#include "platform/session/ScreenLockMonitor.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QtDebug>

#include <unistd.h>

#include "platform/notifications/NotificationCenter.h"

namespace platform {
namespace {

const QString login1 = QStringLiteral("org.freedesktop.login1");
const QString login1Path = QStringLiteral("/org/freedesktop/login1");
const QString managerInterface = QStringLiteral("org.freedesktop.login1.Manager");
const QString sessionInterface = QStringLiteral("org.freedesktop.login1.Session");
constexpr int lookupTimeoutMs = 5000;

// The login session this process belongs to: the one the session manager named, or else the
// one logind finds for our process.
QDBusMessage sessionLookup() {
    const QString id = qEnvironmentVariable("XDG_SESSION_ID");
    auto message = QDBusMessage::createMethodCall(login1, login1Path, managerInterface,
                                                  id.isEmpty() ? "GetSessionByPID" : "GetSession");
    message << (id.isEmpty() ? QVariant::fromValue(static_cast<uint>(getpid())) : QVariant(id));
    return message;
}

}  // namespace

ScreenLockMonitor::ScreenLockMonitor(NotificationCenter& notifications, QDBusConnection system,
                                     QDBusConnection session)
    : notifications_(notifications), system_(std::move(system)) {
    session.connect({}, "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
                    "ActiveChanged", this, SLOT(activeChanged(bool)));
    session.connect({}, "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver", "ActiveChanged", this,
                    SLOT(activeChanged(bool)));
    if (!system_.isConnected()) return;
    auto* lookup =
        new QDBusPendingCallWatcher(system_.asyncCall(sessionLookup(), lookupTimeoutMs), this);
    connect(lookup, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                const QDBusPendingReply<QDBusObjectPath> reply = *call;
                if (reply.isError()) {
                    qWarning(
                        "No login session found: screen locks are followed through the "
                        "screen saver only.");
                    return;
                }
                followSession(reply.value().path());
            });
}

void ScreenLockMonitor::followSession(const QString& path) {
    system_.connect(login1, path, sessionInterface, "Lock", this, SLOT(locked()));
    system_.connect(login1, path, sessionInterface, "Unlock", this, SLOT(unlocked()));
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
