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
    VoiceDictaion();

    // Listens for the phrases of the interface language with a new recogniser. False, with
    // `failure`, when none can listen; `recognizer` is then empty.
    bool startListening();
    // Stops listening and drops the recogniser.
    void stopListening();
    // A phrase heard, in the interface language: does what its dispatcher key says.
    void handleCommand(const QString& phrase);

    // The spoken pointer motion: one point a tick, wrapping at the screen's edges, until
    // stopped, reversed or replaced.
    void startMovingRight();
    void startMovingLeft();
    void startMovingUp();
    void startMovingDown();
    void clearDirectionFlags();
    // Stops the motion; the speed stays.
    void stopPointerMotion();
    // Restarts the motion the other way; nothing when none runs.
    void reverseMotion();
    // Sets the speed (0 to 6); when it changed, the motion restarts at it in its direction.
    void changeSpeed(double speed);
    // Puts the pointer at the centre of a cell of the 10 x 10 grid, column and row 1 to 10.
    void moveToGridCell(int column, int row);

    std::unique_ptr<platform::SpeechCommandRecognizer> recognizer;
    platform::ListeningFailure failure;
    // Told when listening ended by itself, with the reason.
    std::function<void(const platform::ListeningFailure& failure)> listeningEnded;
    platform::TimerHandle timer;
    bool isUp = false;
    bool isDown = false;
    bool isLeft = false;
    bool isRight = false;
    double speedMouse = 3;
    // Fixed at creation from the main screen's size.
    double oneBlockHeight = 0;
    double oneBlockWidth = 0;
    double blockCenterHeight = 0;
    double blockCenterWidth = 0;

  private:
    enum class Direction { Right, Left, Up, Down };
    void startMoving(Direction direction);
    void step(Direction direction);
};

VoiceDictaion& sharedVoiceDictaion();
// Ends the shared object; the next use makes a new one. For tests.
void discardSharedVoiceDictaion();
