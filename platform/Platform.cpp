#include "platform/Platform.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

Services current;
std::uint64_t generation = 0;

template <typename T>
T& require(T* service, const char* name) {
    if (!service) {
        std::fprintf(stderr, "No %s service is installed.\n", name);
        std::abort();
    }
    return *service;
}

}  // namespace

void install(const Services& services) {
    current = services;
    ++generation;
}
std::uint64_t installGeneration() {
    return generation;
}
const Services& installed() {
    return current;
}

Scheduler& scheduler() {
    return require(current.scheduler, "scheduler");
}
NotificationCenter& notifications() {
    return require(current.notifications, "notification");
}
Preferences& preferences() {
    return require(current.preferences, "preferences");
}
SettingsStore& settingsStore() {
    return require(current.settingsStore, "settings store");
}
Display& display() {
    return require(current.display, "display");
}
EventPoster& eventPoster() {
    return require(current.eventPoster, "event poster");
}
EventMonitors& eventMonitors() {
    return require(current.eventMonitors, "event monitor");
}
InputSources& inputSources() {
    return require(current.inputSources, "input source");
}
Accessibility& accessibility() {
    return require(current.accessibility, "accessibility");
}
LoginItems& loginItems() {
    return require(current.loginItems, "login item");
}
ScriptRunner& scriptRunner() {
    return require(current.scriptRunner, "script runner");
}
ScreenReader& screenReader() {
    return require(current.screenReader, "screen reader");
}
Workspace& workspace() {
    return require(current.workspace, "workspace");
}
SpeechRecognition& speechRecognition() {
    return require(current.speechRecognition, "speech recognition");
}
KeyGrabs& keyGrabs() {
    return require(current.keyGrabs, "key grab");
}
ClickCatchers& clickCatchers() {
    return require(current.clickCatchers, "click catcher");
}
SolidWindows& solidWindows() {
    return require(current.solidWindows, "solid window");
}

StatusArea& statusArea() {
    return require(current.statusArea, "status area");
}
SpeechVoices& speechVoices() {
    return require(current.speechVoices, "speech voice");
}

VideoDevices& videoDevices() {
    return require(current.videoDevices, "video device");
}
DesktopWindows& desktopWindows() {
    return require(current.desktopWindows, "desktop window");
}

}  // namespace platform
