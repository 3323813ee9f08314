#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

// What kept a recogniser from listening, or ended its listening.
struct ListeningFailure {
    enum class Cause {
        None,
        // The desktop offers no speech recognition.
        NoRecognition,
        // No model for the phrases' language, `subject` ("fr").
        NoSpeechModel,
        // The model in the folder `subject` could not be loaded.
        SpeechModelUnusable,
        // No sound server could be reached.
        NoSoundServer,
        // The sound server has nothing to record from.
        NoMicrophone,
        // Recording ended with an error.
        MicrophoneStopped,
        // The sound file `subject` cannot be listened to.
        AudioFileUnusable,
    };
    Cause cause = Cause::None;
    QString subject;
    // The failing part's own words, in English: for the log, and for the file, a fixed phrase.
    QString detail;

    explicit operator bool() const { return cause != Cause::None; }
    // In English, with the subject and the detail: for tests and the bench.
    QString text() const;
    // In English, the cause alone: for the log, which names no file, device or other text.
    QString kind() const;
};

// What doing a command heard in error costs the user, which sets how surely it must be heard.
enum class CommandRisk {
    Ordinary,
    // Sends a key or a media key to the user's application: a wrong one types or acts there.
    SendsKey,
    // Stops or cancels: harmless when heard in error, and the user's way out when it is missed.
    Stops,
};
using CommandRisks = QHash<QString, CommandRisk>;

// Listens for a fixed list of spoken phrases.
class SpeechCommandRecognizer {
  public:
    virtual ~SpeechCommandRecognizer() = default;
    virtual void setCommands(const QStringList& phrases) = 0;
    // The risk of each phrase that is not ordinary.
    virtual void setCommandRisks(const CommandRisks& risks) = 0;
    virtual void setDisplayedCommandsTitle(const QString& title) = 0;
    // The language of the phrases ("en", "es", "fr", "it", "pt"), which picks the speech model.
    virtual void setLanguage(const QString& language) = 0;
    // Returns once listening has started; false, with `failure`, when it could not start.
    virtual bool startListening() = 0;
    virtual void stopListening() = 0;
    virtual bool isListening() const = 0;
    // Why listening could not start or ended by itself.
    virtual ListeningFailure failure() const = 0;
    // Called on the main thread with each phrase heard, as its exact text.
    std::function<void(const QString& phrase)> didRecognizeCommand;
    // Called on the main thread when listening ends by itself; `isListening` is false by then,
    // and the recogniser may be destroyed from within the call.
    std::function<void(const ListeningFailure& failure)> didFail;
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
