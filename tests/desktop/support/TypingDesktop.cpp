#include "tests/desktop/support/TypingDesktop.h"

#include "Screens/CommonFunctions.h"
#include "Screens/ModeState.h"
#include "Screens/keyboard/keyboardValues.h"
#include "platform/Platform.h"

namespace desktop {

TypingDesktop::TypingDesktop() {
    platform::install({.scheduler = &scheduler,
                       .notifications = &notifications,
                       .preferences = &preferences,
                       .settingsStore = &store,
                       .eventPoster = &poster,
                       .inputSources = &inputSources});
    resetModeState();
}

TypingDesktop::~TypingDesktop() {
    discardSharedCommonFunctions();
    platform::install({});
}

void TypingDesktop::useLayout(int tag) {
    sharedCommonFunctions().settingsKBModal->layoutBtnTag = tag;
}

void TypingDesktop::type(const char* command, bool shift, bool option, bool capsLock) {
    isShiftOn = shift;
    isOptionOn = option;
    isCapsLockOn = capsLock;
    sharedKeyboardValues().typeKeyCommand(command);
    isShiftOn = isOptionOn = isCapsLockOn = false;
}

}  // namespace desktop
