#pragma once

#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "platform/preferences/MemoryPreferences.h"
#include "tests/fakes/FakeDisplay.h"
#include "tests/fakes/FakeSettingsStore.h"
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
};

// A test fixture with the fake platform installed.
class PlatformTest : public ::testing::Test {
  protected:
    FakePlatform fake;
};

}  // namespace fakes
