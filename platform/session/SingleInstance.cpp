#include "platform/session/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <iostream>
#include <thread>

namespace platform {
namespace {

const QByteArray started = QByteArrayLiteral("started\n");

}  // namespace

SingleInstance::SingleInstance(const QString& name, const QString& folder)
    : lock_(QDir(folder).filePath(name + ".lock")),
      socketPath_(QDir(folder).filePath(name + ".socket")) {
    // A running program's lock is never stale by its age, only when its process is gone.
    lock_.setStaleLockTime(0);
    if (!lock_.tryLock(0)) {
        if (lock_.error() == QLockFile::LockFailedError) {
            first_ = false;
            return;
        }
        // Without a lock no start can tell another; this one runs.
        std::cerr << "No other start of the program can be recognised: the lock "
                  << lock_.fileName().toStdString() << " cannot be made.\n";
        return;
    }
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Left by a program that died: the lock is ours now, so is the name.
    QLocalServer::removeServer(socketPath_);
    if (!server_->listen(socketPath_)) {
        std::cerr << "Later starts of the program cannot reach this one: "
                  << server_->errorString().toStdString() << "\n";
        return;
    }
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        while (auto* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->readAll().contains(started)) return;
                if (anotherStarted) anotherStarted();
            });
        }
    });
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::runtimeFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

bool SingleInstance::tellFirst(std::chrono::milliseconds wait) const {
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    QLocalSocket socket;
    // The first one may hold the lock and not yet listen.
    for (;;) {
        socket.connectToServer(socketPath_);
        if (socket.waitForConnected(100)) break;
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    socket.write(started);
    const bool written = socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return written;
}

}  // namespace platform
