#include "Screens/voice/VoiceDictaion.h"

#include "Screens/CommonFunctions.h"
#include "Screens/ModeState.h"
#include "Screens/voice/VoiceCommandPhrases.h"
#include "platform/Platform.h"

namespace {

std::unique_ptr<VoiceDictaion> shared;

}  // namespace

VoiceDictaion& sharedVoiceDictaion() {
    if (!shared) shared = std::make_unique<VoiceDictaion>();
    return *shared;
}

void discardSharedVoiceDictaion() {
    shared.reset();
}

bool VoiceDictaion::startListening() {
    // The old recogniser stops before the new one exists, so a phrase is never heard twice.
    stopListening();
    recognizer = platform::speechRecognition().makeRecognizer();
    if (!recognizer) {
        failureReason = "this desktop has no speech recognition";
        return false;
    }
    recognizer->didRecognizeCommand = [this](const QString& phrase) { handleCommand(phrase); };
    recognizer->didFail = [this](const QString& reason) {
        failureReason = reason;
        if (listeningEnded) listeningEnded(reason);
    };
    recognizer->setDisplayedCommandsTitle("Corvane Accessibility");
    if (auto& general = sharedCommonFunctions().generalKBModel)
        languageTag = general->languageBtnTag;
    recognizer->setLanguage(voicePhraseLanguage(languageTag));
    recognizer->setCommands(voiceCommandPhrases());
    if (!recognizer->startListening()) {
        failureReason = recognizer->failureReason();
        recognizer.reset();
        return false;
    }
    failureReason.clear();
    return true;
}

void VoiceDictaion::stopListening() {
    if (recognizer) recognizer->stopListening();
    recognizer.reset();
}

void VoiceDictaion::stopPointerMotion() {
    timer.cancel();
    isUp = isDown = isRight = isLeft = false;
}

void VoiceDictaion::handleCommand(const QString& phrase) {
    const QString key = dispatcherKey(languageTag, phrase);
    if (!key.isEmpty() && commandDispatcher) commandDispatcher(key);
}
