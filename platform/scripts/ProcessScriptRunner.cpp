#include "platform/scripts/ProcessScriptRunner.h"

#include <QFileInfo>
#include <QProcess>

namespace platform {

const QStringList& ProcessScriptRunner::scriptNames() {
    static const QStringList names{"voiceoverscript", "Mission", "launchpad", "allowDictation",
                                   "keyBoardLayout"};
    return names;
}

bool ProcessScriptRunner::runScriptResource(const QString& name) {
    // A fixed list, so that no caller's text ever becomes a path or a command.
    if (!scriptNames().contains(name)) return false;
    const QString path = bundle_.pathForResource(name, QString(), "scripts");
    if (path.isEmpty() || !QFileInfo(path).isExecutable()) return false;
    return QProcess::startDetached(path, {});
}

}  // namespace platform
