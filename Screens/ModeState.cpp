#include "Screens/ModeState.h"

#include "Screens/keyboard/keyboardValues.h"

PointerModeFlag xyModeOn;
PointerModeFlag radarModeOn;
PointerModeFlag handsFreeModeOn;
std::function<void()> pointerModesChanged;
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

PointerModeFlag& PointerModeFlag::operator=(bool on) {
    if (on_ == on) return *this;
    on_ = on;
    if (pointerModesChanged) pointerModesChanged();
    return *this;
}

void resetModeState() {
    xyModeOn = radarModeOn = handsFreeModeOn = false;
    for (bool* flag : {&voiceCommandsOn, &speechOverOn, &keyboardShown, &settingsWindowOpen,
                       &autoKeyboardOn, &alertShowing, &appInitializerSetUpDone, &isShiftOn,
                       &isFnOn, &isCapsLockOn, &isOptionOn, &isControlOn, &isCommandOn})
        *flag = false;
    clickFeedbackAllowed = true;
    languageTag = 0;
    xyTimerGeneration = 0;
    autoKeyboardClickCount = 0;
    autoKeyboardAnchor.reset();
    keyboardWindowOrigin.reset();
    lastTextElementApplication.clear();
    dropPendingAccent();
}
