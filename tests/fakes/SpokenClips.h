#pragma once

#include <QString>
#include <QTemporaryDir>

#include <atomic>

namespace fakes {

// Speech made at test time: espeak-ng says the text, sox turns it into 16 kHz mono 16-bit with
// silence around it and, when `noise` is above zero, pink noise of that volume mixed in.
class SpokenClips {
  public:
    SpokenClips();
    // Clips go into `folder`; a temporary folder of their own when it is empty.
    explicit SpokenClips(const QString& folder);
    // The WAV file of the text, with `lead` seconds of silence before it and `quiet` seconds
    // after it; empty when the tools failed.
    QString say(const QString& text, const QString& voice = "en-us", double noise = 0.0,
                double quiet = 0.8, double lead = 0.5);
    // One WAV file of the texts in turn, each in the noise and followed by `quiet` seconds of it.
    QString sayInTurn(const QStringList& texts, double noise, double quiet);
    // A WAV file of silence.
    QString silence(double seconds);

  private:
    bool run(const QString& program, const QStringList& arguments);
    QTemporaryDir temporary_;
    QString folder_;
    std::atomic<int> count_ = 0;
};

}  // namespace fakes
