#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QLocalServer;

namespace platform {

// One program per user session. The first start holds a lock file in the session's runtime
// folder and listens on a local socket beside it; a later start finds the lock held, tells the
// first through the socket and ends. A lock left by a program that died is taken over.
class SingleInstance final : public QObject {
  public:
    // `folder`: the runtime folder; the files in it are named after `name`.
    SingleInstance(const QString& name, const QString& folder);
    ~SingleInstance() override;
    static QString runtimeFolder();

    // Whether this start runs the program: it holds the lock, or no lock could be made at all.
    bool isFirst() const { return first_; }
    // A later start: tells the first one, waiting at most `wait` for it to listen. Whether it
    // heard.
    bool tellFirst(std::chrono::milliseconds wait) const;
    // On the first one, at every later start.
    std::function<void()> anotherStarted;

  private:
    QLockFile lock_;
    QString socketPath_;
    std::unique_ptr<QLocalServer> server_;
    bool first_ = true;
};

}  // namespace platform
