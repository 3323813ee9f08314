#include "Screens/voice/VoiceDictaion.h"

#include "Screens/CommonFunctions.h"
#include "Screens/InputSourceSelection.h"
#include "Screens/ModeState.h"
#include "Screens/ScreenGeometry.h"
#include "Screens/voice/VoiceCommandDispatcher.h"
#include "Screens/voice/VoiceCommandPhrases.h"
#include "platform/Platform.h"
#include "platform/input/EventPoster.h"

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

VoiceDictaion::VoiceDictaion() {
    oneBlockWidth = screenSize().width() / 10;
    oneBlockHeight = screenSize().height() / 10;
    blockCenterWidth = oneBlockWidth * 0.5;
    blockCenterHeight = 0.5 * oneBlockHeight;
}

bool VoiceDictaion::startListening() {
    // The old recogniser stops before the new one exists, so a phrase is never heard twice.
    stopListening();
    recognizer = platform::speechRecognition().makeRecognizer();
    if (!recognizer) {
        failure = {platform::ListeningFailure::Cause::NoRecognition, {}, {}};
        return false;
    }
    recognizer->didRecognizeCommand = [this](const QString& phrase) { handleCommand(phrase); };
    recognizer->didFail = [this](const platform::ListeningFailure& ended) {
        failure = ended;
        if (listeningEnded) listeningEnded(ended);
    };
    recognizer->setDisplayedCommandsTitle("Corvane Accessibility");
    if (auto& general = sharedCommonFunctions().generalKBModel)
        languageTag = general->languageBtnTag;
    recognizer->setLanguage(voicePhraseLanguage(languageTag));
    recognizer->setCommands(voiceCommandPhrases());
    recognizer->setCommandRisks(voiceCommandRisks(languageTag));
    if (!recognizer->startListening()) {
        failure = recognizer->failure();
        recognizer.reset();
        return false;
    }
    failure = {};
    return true;
}

void VoiceDictaion::stopListening() {
    if (recognizer) recognizer->stopListening();
    recognizer.reset();
}

void VoiceDictaion::handleCommand(const QString& phrase) {
    // Nothing is done for a phrase heard while the screen is locked.
    if (sharedCommonFunctions().hasSystemLocked) return;
    selectInputSource("com.apple.keylayout.US", true);
    dispatchVoiceCommand(dispatcherKey(languageTag, phrase));
}

void VoiceDictaion::startMovingRight() {
    startMoving(Direction::Right);
}
void VoiceDictaion::startMovingLeft() {
    startMoving(Direction::Left);
}
void VoiceDictaion::startMovingUp() {
    startMoving(Direction::Up);
}
void VoiceDictaion::startMovingDown() {
    startMoving(Direction::Down);
}

void VoiceDictaion::clearDirectionFlags() {
    isUp = isDown = isRight = isLeft = false;
}

void VoiceDictaion::stopPointerMotion() {
    timer.cancel();
    clearDirectionFlags();
}

void VoiceDictaion::startMoving(Direction direction) {
    timer.cancel();
    clearDirectionFlags();
    isRight = direction == Direction::Right;
    isLeft = direction == Direction::Left;
    isUp = direction == Direction::Up;
    isDown = direction == Direction::Down;
    // Every timer of the program fires while menus and dialogs are open.
    timer = platform::scheduler().repeat(platform::seconds((9 - speedMouse) / 350),
                                         [this, direction] { step(direction); });
    step(direction);
}

void VoiceDictaion::step(Direction direction) {
    const auto at = platform::eventPoster().pointerLocation();
    if (!at) return;
    // The pointer's positions run from 0 to one less than the screen's size.
    const double right = screenSize().width() - 1;
    const double bottom = screenSize().height() - 1;
    double x = at->x();
    double y = at->y();
    switch (direction) {
        case Direction::Right:
            x = x >= right ? 0 : x + 1;
            break;
        case Direction::Left:
            x = x <= 0 ? right : x - 1;
            break;
        case Direction::Up:
            y = y <= 0 ? bottom : y - 1;
            break;
        case Direction::Down:
            y = y >= bottom ? 0 : y + 1;
            break;
    }
    platform::eventPoster().warpPointer({x, y});
}

void VoiceDictaion::reverseMotion() {
    if (isLeft)
        startMovingRight();
    else if (isRight)
        startMovingLeft();
    else if (isUp)
        startMovingDown();
    else if (isDown)
        startMovingUp();
}

void VoiceDictaion::changeSpeed(double speed) {
    if (speed == speedMouse) return;
    speedMouse = speed;
    if (isUp)
        startMovingUp();
    else if (isDown)
        startMovingDown();
    else if (isLeft)
        startMovingLeft();
    else if (isRight)
        startMovingRight();
}

void VoiceDictaion::moveToGridCell(int column, int row) {
    platform::eventPoster().warpPointer(
        {oneBlockWidth * column - blockCenterWidth, oneBlockHeight * row - blockCenterHeight});
}
