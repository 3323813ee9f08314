#include "platform/process/RunningProcesses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace platform {

bool userRunsProcessNamed(const QString& name) {
    const QDir processes(QStringLiteral("/proc"));
    const auto uid = getuid();
    for (const QString& pid : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!pid.front().isDigit()) continue;
        const QFileInfo info(processes.filePath(pid));
        if (info.ownerId() != uid) continue;
        QFile comm(processes.filePath(pid + "/comm"));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name.toUtf8()) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
