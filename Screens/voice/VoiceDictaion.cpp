#include "Screens/voice/VoiceDictaion.h"

#include "Screens/CommonFunctions.h"
#include "Screens/ModeState.h"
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

void VoiceDictaion::startListening() {
    recognizer = platform::speechRecognition().makeRecognizer();
    if (!recognizer) return;
    recognizer->setDisplayedCommandsTitle("Corvane Accessibility");
    if (auto& general = sharedCommonFunctions().generalKBModel)
        languageTag = general->languageBtnTag;
    if (!recognizer->startListening()) recognizer.reset();
}

void VoiceDictaion::stopListening() {
    if (recognizer) recognizer->stopListening();
    recognizer.reset();
}

void VoiceDictaion::stopPointerMotion() {
    timer.cancel();
    isUp = isDown = isRight = isLeft = false;
}
