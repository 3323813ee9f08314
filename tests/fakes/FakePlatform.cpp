#include "tests/fakes/FakePlatform.h"

#include "Screens/CommonFunctions.h"
#include "Screens/ModeState.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/voice/VoiceDictaion.h"

#include <QApplication>
#include <QWidget>

namespace fakes {

FakePlatform::FakePlatform() {
    platform::install({&scheduler,     &notifications,     &preferences,   &settingsStore,
                       &display,       &eventPoster,       &eventMonitors, &inputSources,
                       &accessibility, &loginItems,        &scriptRunner,  &screenReader,
                       &workspace,     &speechRecognition, &keyGrabs,      &clickCatchers,
                       &solidWindows,  &statusArea,        &speechVoices,  &videoDevices,
                       &desktopWindows});
    resetModeState();
}

FakePlatform::~FakePlatform() {
    // Windows a test opened go with it, before the services they use.
    for (auto* window : QApplication::topLevelWidgets())
        if (window->testAttribute(Qt::WA_DeleteOnClose)) window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    discardSharedStanderdMouse();
    discardSharedVoiceDictaion();
    discardSharedCommonFunctions();
    platform::install({});
}

}  // namespace fakes
