#include "tests/fakes/FakePlatform.h"

#include "Screens/CommonFunctions.h"
#include "Screens/ModeState.h"

namespace fakes {

FakePlatform::FakePlatform() {
    platform::install({&scheduler, &notifications, &preferences, &settingsStore, &display,
                       &eventPoster, &eventMonitors, &inputSources, &accessibility, &loginItems,
                       &scriptRunner, &screenReader, &workspace, &speechRecognition});
    resetModeState();
}

FakePlatform::~FakePlatform() {
    discardSharedCommonFunctions();
    platform::install({});
}

}  // namespace fakes
