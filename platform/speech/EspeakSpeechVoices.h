#pragma once

#include <QByteArray>

#include "platform/speech/SpeechVoices.h"

namespace platform {

// espeak-ng's voices, as `espeak-ng --voices` lists them; the program runs on its own, so the
// main thread never waits for it.
class EspeakSpeechVoices final : public SpeechVoices {
  public:
    void listVoices(Listed listed) override;

    // The voices of the program's table: one line a voice after a heading; the voice file is
    // the identifier, the name has underscores for spaces.
    static QList<Voice> parseVoiceList(const QByteArray& output);
};

}  // namespace platform
