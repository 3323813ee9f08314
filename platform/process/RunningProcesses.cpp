#include "platform/process/RunningProcesses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <signal.h>
#include <unistd.h>

#include <thread>

namespace platform {
namespace {

// A process's command name; empty once it has ended, also while it waits as a zombie to be
// reaped.
QByteArray commandName(pid_t pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly)) return {};
    QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        const auto fields = status.readAll();
        const auto state = fields.indexOf(") ");
        if (state >= 0 && fields.mid(state + 2, 1) == "Z") return {};
    }
    return comm.readAll().trimmed();
}

// The X display in a process's environment.
QByteArray displayOf(pid_t pid) {
    QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!environment.open(QIODevice::ReadOnly)) return {};
    for (const auto& entry : environment.readAll().split('\0'))
        if (entry.startsWith("DISPLAY=")) return entry.mid(8);
    return {};
}

std::vector<pid_t> stillNamed(const std::vector<pid_t>& pids, const QByteArray& name) {
    std::vector<pid_t> found;
    for (const pid_t pid : pids)
        if (commandName(pid) == name) found.push_back(pid);
    return found;
}

}  // namespace

std::vector<pid_t> userProcessesNamed(const QString& name, bool thisDisplay) {
    const QDir processes(QStringLiteral("/proc"));
    const auto uid = getuid();
    const auto display = qgetenv("DISPLAY");
    std::vector<pid_t> found;
    for (const QString& pid : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!pid.front().isDigit()) continue;
        const QFileInfo info(processes.filePath(pid));
        if (info.ownerId() != uid) continue;
        if (commandName(pid.toInt()) == name.toUtf8() &&
            (!thisDisplay || displayOf(pid.toInt()) == display))
            found.push_back(pid.toInt());
    }
    return found;
}

bool userRunsProcessNamed(const QString& name) {
    return !userProcessesNamed(name).empty();
}

void endUserProcesses(const std::vector<pid_t>& pids, const QString& name,
                      std::chrono::milliseconds grace, bool waitHere) {
    const auto wanted = name.toUtf8();
    auto left = stillNamed(pids, wanted);
    for (const pid_t pid : left) ::kill(pid, SIGTERM);
    const auto kill = [wanted](const std::vector<pid_t>& asked) {
        for (const pid_t pid : stillNamed(asked, wanted)) ::kill(pid, SIGKILL);
    };
    if (!waitHere) {
        if (!left.empty()) QTimer::singleShot(grace, [kill, left] { kill(left); });
        return;
    }
    const auto until = std::chrono::steady_clock::now() + grace;
    while (!left.empty() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        left = stillNamed(left, wanted);
    }
    kill(left);
}

}  // namespace platform
