#include "platform/speech/EspeakSpeechVoices.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

namespace platform {
namespace {

const QString kSynthesiser = QStringLiteral("espeak-ng");
// Columns of a voice line: priority, language, age and gender, name, file, other languages.
constexpr int kNameColumn = 3;
constexpr int kFileColumn = 4;

}  // namespace

QList<SpeechVoices::Voice> EspeakSpeechVoices::parseVoiceList(const QByteArray& output) {
    QList<Voice> voices;
    const auto lines = QString::fromUtf8(output).split('\n', Qt::SkipEmptyParts);
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const auto columns = lines[i].split(blanks, Qt::SkipEmptyParts);
        if (columns.size() <= kFileColumn) continue;
        auto name = columns[kNameColumn];
        voices.append({columns[kFileColumn], name.replace('_', ' ')});
    }
    return voices;
}

void EspeakSpeechVoices::listVoices(Listed listed) {
    const QString path = QStandardPaths::findExecutable(kSynthesiser);
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Each answer once: a failed start reports an error and no end.
    auto answer = [process, listed = std::move(listed)](const QList<Voice>& voices) {
        process->disconnect();
        process->deleteLater();
        listed(voices);
    };
    QObject::connect(
        process, &QProcess::finished, process,
        [process, answer](int code, QProcess::ExitStatus status) {
            const bool ok = status == QProcess::NormalExit && code == 0;
            answer(ok ? parseVoiceList(process->readAllStandardOutput()) : QList<Voice>{});
        });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [answer](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) answer({});
                     });
    // Started from the event loop, so that even a failure is told after this returns.
    QTimer::singleShot(0, process, [process, path] {
        process->start(path.isEmpty() ? kSynthesiser : path, {QStringLiteral("--voices")});
    });
}

}  // namespace platform
