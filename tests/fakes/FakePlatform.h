#pragma once

#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "platform/preferences/MemoryPreferences.h"
#include "tests/fakes/FakeAccessibility.h"
#include "tests/fakes/FakeClickCatchers.h"
#include "tests/fakes/FakeDesktopServices.h"
#include "tests/fakes/FakeDesktopWindows.h"
#include "tests/fakes/FakeDisplay.h"
#include "tests/fakes/FakeEventMonitors.h"
#include "tests/fakes/FakeEventPoster.h"
#include "tests/fakes/FakeInputSources.h"
#include "tests/fakes/FakeLoginItems.h"
#include "tests/fakes/FakeScriptRunner.h"
#include "tests/fakes/FakeSettingsStore.h"
#include "tests/fakes/FakeSolidWindows.h"
#include "tests/fakes/FakeVideoDevices.h"
#include "tests/fakes/VirtualScheduler.h"

namespace fakes {

// Every platform service as a fake, installed for one test; the program's shared state starts
// as at launch.
class FakePlatform {
  public:
    FakePlatform();
    ~FakePlatform();

    VirtualScheduler scheduler;
    platform::NotificationCenter notifications;
    platform::MemoryPreferences preferences;
    FakeSettingsStore settingsStore;
    FakeDisplay display;
    FakeEventPoster eventPoster;
    FakeEventMonitors eventMonitors;
    FakeInputSources inputSources;
    FakeAccessibility accessibility;
    FakeLoginItems loginItems;
    FakeScriptRunner scriptRunner;
    FakeScreenReader screenReader;
    FakeWorkspace workspace;
    FakeSpeechRecognition speechRecognition;
    FakeKeyGrabs keyGrabs;
    FakeClickCatchers clickCatchers;
    FakeSolidWindows solidWindows;
    FakeStatusArea statusArea;
    FakeSpeechVoices speechVoices;
    FakeVideoDevices videoDevices;
    FakeDesktopWindows desktopWindows;
};

// A test fixture with the fake platform installed.
class PlatformTest : public ::testing::Test {
  protected:
    FakePlatform fake;
};

}  // namespace fakes
