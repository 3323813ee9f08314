#include "Screens/ModeState.h"

bool xyModeOn;
bool radarModeOn;
bool handsFreeModeOn;
bool voiceCommandsOn;
bool speechOverOn;
bool keyboardShown;
bool settingsWindowOpen;
bool autoKeyboardOn;
bool alertShowing;
bool clickFeedbackAllowed = true;
bool appInitializerSetUpDone;

bool isShiftOn;
bool isFnOn;
bool isCapsLockOn;
bool isOptionOn;
bool isControlOn;
bool isCommandOn;

int languageTag;
int xyTimerGeneration;
int autoKeyboardClickCount;
std::optional<QPointF> autoKeyboardAnchor;
std::optional<QPointF> keyboardWindowOrigin;
QString lastTextElementApplication;

void resetModeState() {
    for (bool* flag : {&xyModeOn, &radarModeOn, &handsFreeModeOn, &voiceCommandsOn, &speechOverOn,
                       &keyboardShown, &settingsWindowOpen, &autoKeyboardOn, &alertShowing,
                       &appInitializerSetUpDone, &isShiftOn, &isFnOn, &isCapsLockOn, &isOptionOn,
                       &isControlOn, &isCommandOn})
        *flag = false;
    clickFeedbackAllowed = true;
    languageTag = 0;
    xyTimerGeneration = 0;
    autoKeyboardClickCount = 0;
    autoKeyboardAnchor.reset();
    keyboardWindowOrigin.reset();
    lastTextElementApplication.clear();
}
