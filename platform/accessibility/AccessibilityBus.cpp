#include "platform/accessibility/AccessibilityBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace platform::accessibility_bus {
namespace {

const QString launcher = QStringLiteral("org.a11y.Bus");
const QString launcherPath = QStringLiteral("/org/a11y/bus");
const QString statusInterface = QStringLiteral("org.a11y.Status");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// A launcher that does not answer within this is treated as absent; on a busy desktop a live
// one can take more than a second.
constexpr int timeoutMs = 3000;

// A private connection made for one question, so that a session bus changed since the last one
// (a test's own bus) is the one asked: libdbus reads the session address only once per process.
class Connection {
  public:
    static Connection session() {
        const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
        return address.isEmpty() ? Connection(QDBusConnection::SessionBus) : Connection(address);
    }
    explicit Connection(QDBusConnection::BusType type)
        : connection_(QDBusConnection::connectToBus(type, name())) {}
    explicit Connection(const QString& address)
        : connection_(QDBusConnection::connectToBus(address, name())) {}
    ~Connection() { QDBusConnection::disconnectFromBus(connection_.name()); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QDBusConnection& operator*() { return connection_; }

  private:
    static QString name() {
        static int count = 0;
        return QStringLiteral("corvane-accessibility-bus-%1").arg(++count);
    }
    QDBusConnection connection_;
};

QDBusMessage call(QDBusMessage message) {
    auto session = Connection::session();
    if (!(*session).isConnected()) return {};
    return (*session).call(message, QDBus::Block, timeoutMs);
}

QDBusMessage statusCall(const QString& method, QVariantList arguments) {
    auto message =
        QDBusMessage::createMethodCall(launcher, launcherPath, propertiesInterface, method);
    message.setArguments(std::move(arguments));
    return call(message);
}

}  // namespace

std::optional<QString> reachableAddress() {
    const auto reply =
        call(QDBusMessage::createMethodCall(launcher, launcherPath, launcher, "GetAddress"));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    const auto address = reply.arguments().constFirst().toString();
    if (address.isEmpty()) return {};
    Connection bus(address);
    if (!(*bus).isConnected()) return {};
    return address;
}

bool isEnabled() {
    const auto reply = statusCall("Get", {statusInterface, QStringLiteral("IsEnabled")});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

bool enable() {
    const auto reply = statusCall("Set", {statusInterface, QStringLiteral("IsEnabled"),
                                          QVariant::fromValue(QDBusVariant(true))});
    return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace platform::accessibility_bus
