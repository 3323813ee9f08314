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
        if (process_->state() == QProcess::NotRunning)
            process_->deleteLater();
        else
            end();
    }

    void end() override {
        if (!process_ || process_->state() == QProcess::NotRunning || ending_) return;
        ending_ = true;
        process_->terminate();
        // A program that ignores the request, or hangs in it, is killed; the QProcess reaps it.
        QTimer::singleShot(endGrace, process_, [process = process_] {
            if (process->state() != QProcess::NotRunning) process->kill();
        });
    }

    bool endNow() override {
        if (!process_ || process_->state() == QProcess::NotRunning) return true;
        end();
        if (process_->waitForFinished(static_cast<int>(endGrace.count()))) return true;
        process_->kill();
        return process_->waitForFinished(static_cast<int>(killWait.count()));
    }

  private:
    static constexpr std::chrono::milliseconds killWait{200};
    QPointer<QProcess> process_;
    bool ending_ = false;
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
