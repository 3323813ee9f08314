#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace platform {

// Listens for a fixed list of spoken phrases.
class SpeechCommandRecognizer {
  public:
    virtual ~SpeechCommandRecognizer() = default;
    virtual void setCommands(const QStringList& phrases) = 0;
    virtual void setDisplayedCommandsTitle(const QString& title) = 0;
    // Returns once listening has started; false when it could not start.
    virtual bool startListening() = 0;
    virtual void stopListening() = 0;
    virtual bool isListening() const = 0;
    // Called with each phrase heard.
    std::function<void(const QString& phrase)> didRecognizeCommand;
};

// Makes recognisers; none when the desktop offers no speech recognition.
class SpeechRecognition {
  public:
    virtual ~SpeechRecognition() = default;
    virtual std::unique_ptr<SpeechCommandRecognizer> makeRecognizer() = 0;
};

}  // namespace platform
