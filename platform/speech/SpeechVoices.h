#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace platform {

// The speech synthesiser's voices.
class SpeechVoices {
  public:
    struct Voice {
        QString identifier;
        // Empty when the synthesiser gives the voice no name.
        QString name;
    };
    using Listed = std::function<void(const QList<Voice>& voices)>;

    virtual ~SpeechVoices() = default;
    // Asks for the voices in the synthesiser's order without waiting; `listed` runs on the main
    // thread, never before this returns, with none when the synthesiser cannot list them.
    virtual void listVoices(Listed listed) = 0;
};

}  // namespace platform
