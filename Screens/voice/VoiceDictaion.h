#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "platform/scheduler/Scheduler.h"
#include "platform/speech/SpeechCommandRecognizer.h"

// The voice-command object: the recogniser while voice commands listen, and the motion of the
// pointer that spoken move commands start.
class VoiceDictaion {
  public:
    // Listens for the phrases of the interface language with a new recogniser. False, with
    // `failureReason`, when none can listen; `recognizer` is then empty.
    bool startListening();
    // Stops listening and drops the recogniser.
    void stopListening();
    // Stops the spoken pointer motion.
    void stopPointerMotion();
    // A phrase heard: handed on by its dispatcher key.
    void handleCommand(const QString& phrase);

    std::unique_ptr<platform::SpeechCommandRecognizer> recognizer;
    QString failureReason;
    // Acts on the dispatcher key of each phrase heard.
    std::function<void(const QString& key)> commandDispatcher;
    // Told when listening ended by itself, with the reason.
    std::function<void(const QString& reason)> listeningEnded;
    platform::TimerHandle timer;
    bool isUp = false;
    bool isDown = false;
    bool isLeft = false;
    bool isRight = false;
};

VoiceDictaion& sharedVoiceDictaion();
// Ends the shared object; the next use makes a new one. For tests.
void discardSharedVoiceDictaion();
