#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

// Listens for a fixed list of spoken phrases.
class SpeechCommandRecognizer {
  public:
    virtual ~SpeechCommandRecognizer() = default;
    virtual void setCommands(const QStringList& phrases) = 0;
    virtual void setDisplayedCommandsTitle(const QString& title) = 0;
    // The language of the phrases ("en", "es", "fr", "it", "pt"), which picks the speech model.
    virtual void setLanguage(const QString& language) = 0;
    // Returns once listening has started; false, with `failureReason`, when it could not start.
    virtual bool startListening() = 0;
    virtual void stopListening() = 0;
    virtual bool isListening() const = 0;
    // Why listening could not start or ended by itself, in words for the user.
    virtual QString failureReason() const = 0;
    // Called on the main thread with each phrase heard, as its exact text.
    std::function<void(const QString& phrase)> didRecognizeCommand;
    // Called on the main thread when listening ends by itself; `isListening` is false by then,
    // and the recogniser may be destroyed from within the call.
    std::function<void(const QString& reason)> didFail;
};

// The speech model that recognisers use for the phrases of one language.
struct SpeechModelInfo {
    QString engine;
    QString folder;
};

// Makes recognisers; none when the desktop offers no speech recognition.
class SpeechRecognition {
  public:
    virtual ~SpeechRecognition() = default;
    virtual std::unique_ptr<SpeechCommandRecognizer> makeRecognizer() = 0;
    // The model for phrases of `language` ("en", "es", ...); none when there is no model to
    // listen with.
    virtual std::optional<SpeechModelInfo> speechModel(const QString& language) const = 0;
};

}  // namespace platform
