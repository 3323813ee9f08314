#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/notifications/NotificationCenter.h"
#include "platform/session/ScreenLockMonitor.h"
#include "tests/desktop/support/EventLoop.h"
#include "tests/desktop/support/PrivateSession.h"
#include "tests/desktop/support/QtApplication.h"
#include "tests/desktop/support/ScopedEnvironment.h"

namespace {

using desktop::runEventsUntil;

const QString ownSession = QStringLiteral("/org/freedesktop/login1/session/c2");
const QString otherSession = QStringLiteral("/org/freedesktop/login1/session/c7");

// logind's session lookup, as the test's private bus offers it.
class FakeLogind : public QDBusVirtualObject {
  public:
    QStringList asked;
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.member() != "GetSession") return false;
        const QString id = message.arguments().value(0).toString();
        asked << id;
        connection.send(message.createReply(
            QVariant::fromValue(QDBusObjectPath("/org/freedesktop/login1/session/" + id))));
        return true;
    }
};

class ScreenLockTest : public ::testing::Test {
  protected:
    ScreenLockTest() : application(desktop::coreApplication()) {
        environment.set("XDG_SESSION_ID", "c2");
        const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
        logindBus = QDBusConnection::connectToBus(address, "fake-logind");
        logindBus.registerService("org.freedesktop.login1");
        logindBus.registerVirtualObject("/org/freedesktop/login1", &logind);
        for (const char* name : {"com.apple.screenIsLocked", "com.apple.screenIsUnlocked"}) {
            tokens.push_back(notifications.addObserver(
                name, [this](const platform::Notification& n) { posted.push_back(n.name); }));
        }
        monitor = std::make_unique<platform::ScreenLockMonitor>(
            notifications, QDBusConnection::connectToBus(address, "monitor-system"),
            QDBusConnection::connectToBus(address, "monitor-session"));
    }
    ~ScreenLockTest() override {
        monitor.reset();
        for (const char* name : {"fake-logind", "monitor-system", "monitor-session"})
            QDBusConnection::disconnectFromBus(name);
    }

    void emitSignal(const QString& session, const char* name) {
        logindBus.send(QDBusMessage::createSignal(session, "org.freedesktop.login1.Session", name));
    }

    desktop::PrivateSession session;
    desktop::ScopedEnvironment environment;
    std::unique_ptr<QCoreApplication> application;
    FakeLogind logind;
    QDBusConnection logindBus{QString()};
    platform::NotificationCenter notifications;
    std::vector<std::string> posted;
    std::vector<platform::ObserverToken> tokens;
    std::unique_ptr<platform::ScreenLockMonitor> monitor;
};

TEST_F(ScreenLockTest, OnlyThisProcesssLoginSessionLocksCount) {
    // Once the monitor has found its session, that session's lock and unlock come through.
    ASSERT_TRUE(runEventsUntil([&] {
        emitSignal(ownSession, "Lock");
        QCoreApplication::processEvents();
        return !posted.empty();
    }));
    EXPECT_EQ(logind.asked, QStringList{"c2"});
    emitSignal(ownSession, "Unlock");
    ASSERT_TRUE(runEventsUntil([&] { return posted.size() == 2; }));
    posted.clear();

    // Another user's session locks and unlocks; then ours locks. Had the others counted, the
    // own unlock in between would show as well.
    emitSignal(otherSession, "Lock");
    emitSignal(ownSession, "Unlock");
    emitSignal(otherSession, "Unlock");
    emitSignal(ownSession, "Lock");
    ASSERT_TRUE(runEventsUntil([&] { return !posted.empty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(posted, std::vector<std::string>{"com.apple.screenIsLocked"});
}

}  // namespace
