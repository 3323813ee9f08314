#include "platform/scripts/ProcessScriptRunner.h"

#include <QFileInfo>
#include <QProcess>

namespace platform {

const QStringList& ProcessScriptRunner::scriptNames() {
    static const QStringList names{"voiceoverscript", "Mission", "launchpad", "allowDictation",
                                   "keyBoardLayout"};
    return names;
}

bool ProcessScriptRunner::runScriptResource(const QString& name, Finished finished) {
    // A fixed list, so that no caller's text ever becomes a path or a command.
    if (!scriptNames().contains(name)) return false;
    const QString path = bundle_.pathForResource(name, QString(), "scripts");
    if (path.isEmpty() || !QFileInfo(path).isExecutable()) return false;
    if (!finished) return QProcess::startDetached(path, {});
    // Owned by nothing: it outlives the program if the script does (a settings window it
    // opened), and is never waited for.
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::finished, process,
                     [process, finished](int code, QProcess::ExitStatus status) {
                         finished(status == QProcess::NormalExit && code == 0);
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, finished](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart) return;
                         finished(false);
                         process->deleteLater();
                     });
    process->start(path, {});
    return true;
}

}  // namespace platform
