#pragma once

#include <cstdint>

#include "platform/display/Display.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/preferences/Preferences.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/settings/SettingsStore.h"

namespace platform {

class EventPoster;
class EventMonitors;
class InputSources;
class Accessibility;
class LoginItems;
class ScriptRunner;
class ScreenReader;
class Workspace;
class SpeechRecognition;
class SpeechVoices;
class KeyGrabs;
class ClickCatchers;
class SolidWindows;
class StatusArea;
class VideoDevices;
class DesktopWindows;

// The one place where the program's code finds the desktop: the entry point installs the
// Linux backends, tests install fakes. The installer keeps ownership.
struct Services {
    Scheduler* scheduler = nullptr;
    NotificationCenter* notifications = nullptr;
    Preferences* preferences = nullptr;
    SettingsStore* settingsStore = nullptr;
    Display* display = nullptr;
    EventPoster* eventPoster = nullptr;
    EventMonitors* eventMonitors = nullptr;
    InputSources* inputSources = nullptr;
    Accessibility* accessibility = nullptr;
    LoginItems* loginItems = nullptr;
    ScriptRunner* scriptRunner = nullptr;
    ScreenReader* screenReader = nullptr;
    Workspace* workspace = nullptr;
    SpeechRecognition* speechRecognition = nullptr;
    KeyGrabs* keyGrabs = nullptr;
    ClickCatchers* clickCatchers = nullptr;
    SolidWindows* solidWindows = nullptr;
    StatusArea* statusArea = nullptr;
    SpeechVoices* speechVoices = nullptr;
    VideoDevices* videoDevices = nullptr;
    DesktopWindows* desktopWindows = nullptr;
};

void install(const Services& services);
const Services& installed();
// Counts installations, so values cached from one set of services are not used with the next.
std::uint64_t installGeneration();

Scheduler& scheduler();
NotificationCenter& notifications();
Preferences& preferences();
SettingsStore& settingsStore();
Display& display();
EventPoster& eventPoster();
EventMonitors& eventMonitors();
InputSources& inputSources();
Accessibility& accessibility();
LoginItems& loginItems();
ScriptRunner& scriptRunner();
ScreenReader& screenReader();
Workspace& workspace();
SpeechRecognition& speechRecognition();
KeyGrabs& keyGrabs();
ClickCatchers& clickCatchers();
SolidWindows& solidWindows();
StatusArea& statusArea();
SpeechVoices& speechVoices();
VideoDevices& videoDevices();
DesktopWindows& desktopWindows();

}  // namespace platform
