#include "tests/fakes/SpokenClips.h"

#include <QProcess>

namespace fakes {

SpokenClips::SpokenClips() : folder_(temporary_.path()) {}

SpokenClips::SpokenClips(const QString& folder) : folder_(folder) {}

bool SpokenClips::run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

QString SpokenClips::say(const QString& text, const QString& voice, double noise, double quiet,
                         double lead) {
    const QString base = folder_ + "/" + QString::number(++count_);
    const QString spoken = base + "-spoken.wav";
    const QString clip = base + ".wav";
    if (!run("espeak-ng", {"-v", voice, "-s", "150", "-w", spoken, text})) return {};
    if (!run("sox", {"-R", spoken, "-r", "16000", "-c", "1", "-b", "16", clip, "pad",
                     QString::number(lead), QString::number(quiet)}))
        return {};
    if (noise <= 0) return clip;
    // Pink noise as long as the clip, mixed in at full scale of both.
    const QString pink = base + "-noise.wav";
    const QString mixed = base + "-noisy.wav";
    const bool made =
        run("sox", {"-R", clip, pink, "synth", "pinknoise", "vol", QString::number(noise)}) &&
        run("sox", {"-R", "-m", "-v", "1", clip, "-v", "1", pink, mixed});
    return made ? mixed : QString();
}

QString SpokenClips::sayInTurn(const QStringList& texts, double noise, double quiet) {
    QStringList arguments{"-R"};
    for (const QString& text : texts) {
        const QString clip = say(text, "en-us", noise, quiet);
        if (clip.isEmpty()) return {};
        arguments << clip;
    }
    const QString joined = folder_ + "/" + QString::number(++count_) + "-joined.wav";
    return run("sox", arguments << joined) ? joined : QString();
}

QString SpokenClips::silence(double seconds) {
    const QString clip = folder_ + "/" + QString::number(++count_) + "-silence.wav";
    return run("sox", {"-R", "-n", "-r", "16000", "-c", "1", "-b", "16", clip, "trim", "0",
                       QString::number(seconds)})
               ? clip
               : QString();
}

}  // namespace fakes
