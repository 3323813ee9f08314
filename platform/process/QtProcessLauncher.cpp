#include "platform/process/QtProcessLauncher.h"

#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace platform {
namespace {

class QtRunningProcess final : public RunningProcess {
  public:
    QtRunningProcess(const QString& path, const QStringList& arguments,
                     ProcessLauncher::Finished finished)
        : process_(new QProcess) {
        QProcess* process = process_;
        // The object outlives this handle until the program has really ended, so that ending
        // it never waits on the main thread.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process](QProcess::ProcessError error) {
                             if (error == QProcess::FailedToStart) process->deleteLater();
                         });
        QObject::connect(process, &QProcess::finished, process,
                         [finished](int code, QProcess::ExitStatus status) {
                             const bool ok = status == QProcess::NormalExit && code == 0;
                             finished(ok ? ProcessLauncher::Outcome::Succeeded
                                         : ProcessLauncher::Outcome::Failed);
                         });
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [finished](QProcess::ProcessError error) {
                             if (error == QProcess::FailedToStart)
                                 finished(ProcessLauncher::Outcome::NotStarted);
                         });
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
        // Started from the event loop, so that even a program that cannot start reports it
        // after start() has returned.
        QTimer::singleShot(0, process,
                           [process, path, arguments] { process->start(path, arguments); });
    }

    ~QtRunningProcess() override {
        if (!process_) return;
        process_->disconnect();
        QObject::connect(process_, &QProcess::finished, process_, &QObject::deleteLater);
        if (process_->state() == QProcess::NotRunning) {
            process_->deleteLater();
        } else {
            process_->terminate();
        }
    }

  private:
    QPointer<QProcess> process_;
};

}  // namespace

bool QtProcessLauncher::isInstalled(const QString& program) const {
    return !QStandardPaths::findExecutable(program).isEmpty();
}

std::unique_ptr<RunningProcess> QtProcessLauncher::start(const QString& program,
                                                         const QStringList& arguments,
                                                         Finished finished) {
    const QString path = QStandardPaths::findExecutable(program);
    return std::make_unique<QtRunningProcess>(path.isEmpty() ? program : path, arguments,
                                              std::move(finished));
}

ProcessLauncher& ProcessLauncher::desktop() {
    static QtProcessLauncher launcher;
    return launcher;
}

}  // namespace platform
