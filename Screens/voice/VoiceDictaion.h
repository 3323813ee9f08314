#pragma once

#include <memory>

#include "platform/scheduler/Scheduler.h"
#include "platform/speech/SpeechCommandRecognizer.h"

// The voice-command object: the recogniser while voice commands listen, and the motion of the
// pointer that spoken move commands start.
class VoiceDictaion {
  public:
    // Listens for the phrases of the interface language with a new recogniser; leaves
    // `recognizer` empty when none can be made.
    void startListening();
    // Stops listening and drops the recogniser.
    void stopListening();
    // Stops the spoken pointer motion.
    void stopPointerMotion();

    std::unique_ptr<platform::SpeechCommandRecognizer> recognizer;
    platform::TimerHandle timer;
    bool isUp = false;
    bool isDown = false;
    bool isLeft = false;
    bool isRight = false;
};

VoiceDictaion& sharedVoiceDictaion();
// Ends the shared object; the next use makes a new one. For tests.
void discardSharedVoiceDictaion();
