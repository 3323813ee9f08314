#include "Applications/LinuxPlatform.h"

#include <iostream>

#include "model/Entities.h"
#include "platform/accessibility/AtspiAccessibility.h"
#include "platform/bundle/Bundle.h"
#include "platform/display/QtDisplay.h"
#include "platform/input/X11EventMonitors.h"
#include "platform/input/X11EventPoster.h"
#include "platform/input/X11KeyGrabs.h"
#include "platform/keyboard/XkbInputSources.h"
#include "platform/login/XdgAutostartLoginItems.h"
#include "platform/preferences/JsonFilePreferences.h"
#include "platform/scheduler/QtScheduler.h"
#include "platform/screenreader/GSettingsScreenReader.h"
#include "platform/scripts/ProcessScriptRunner.h"
#include "platform/session/ScreenLockMonitor.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "platform/speech/ChosenAudioInput.h"
#include "platform/speech/EspeakSpeechVoices.h"
#include "platform/speech/SphinxSpeechRecognition.h"
#include "platform/status/X11StatusArea.h"
#include "platform/video/V4L2VideoDevices.h"
#include "platform/windows/X11ClickCatchers.h"
#include "platform/windows/X11DesktopWindows.h"
#include "platform/windows/X11RetainedContents.h"
#include "platform/windows/X11SolidWindows.h"
#include "platform/workspace/DesktopWorkspace.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>

namespace {

// Xlib's default handler ends the process; a failed request of one backend must not.
int reportXError(Display* display, XErrorEvent* error) {
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::cerr << "X error: " << text << " (request " << int(error->request_code) << ")\n";
    return 0;
}

}  // namespace

LinuxPlatform::LinuxPlatform()
    : scheduler_(std::make_unique<platform::QtScheduler>()),
      notifications_(std::make_unique<platform::NotificationCenter>()),
      preferences_(std::make_unique<platform::JsonFilePreferences>(
          platform::JsonFilePreferences::defaultFolder(), notifications_.get())),
      settingsStore_(std::make_unique<platform::SqliteSettingsStore>(
          platform::SqliteSettingsStore::defaultFolder(),
          platform::DataModel::load(
              platform::Bundle::main().pathForResource("SettingsModel", "json", "model"),
              entityRequirements()),
          &makeRecord, notifications_.get())),
      display_(std::make_unique<platform::QtDisplay>()) {
    XSetErrorHandler(reportXError);
    eventPoster_ = std::make_unique<platform::X11EventPoster>();
    eventMonitors_ = std::make_unique<platform::X11EventMonitors>();
    auto inputSources = std::make_unique<platform::XkbInputSources>(*notifications_);
    inputSources->restoreStartLayoutsOnCrash();
    inputSources_ = std::move(inputSources);
    accessibility_ = std::make_unique<platform::AtspiAccessibility>();
    loginItems_ = std::make_unique<platform::XdgAutostartLoginItems>();
    scriptRunner_ = std::make_unique<platform::ProcessScriptRunner>();
    screenReader_ = std::make_unique<platform::GSettingsScreenReader>();
    workspace_ = std::make_unique<platform::DesktopWorkspace>();
    speechRecognition_ = std::make_unique<platform::SphinxSpeechRecognition>(
        [this](const QString& language) { return speechModelFolder(language); },
        std::make_shared<platform::ChosenAudioInput>(
            [this] { return preferences_->standard().value("speechAudioFile").toString(); }));
    keyGrabs_ = std::make_unique<platform::X11KeyGrabs>();
    clickCatchers_ = std::make_unique<platform::X11ClickCatchers>();
    solidWindows_ = std::make_unique<platform::X11SolidWindows>();
    desktopWindows_ = std::make_unique<platform::X11DesktopWindows>();
    retainedContents_ = std::make_unique<platform::X11RetainedContents>();
    screenLock_ = std::make_unique<platform::ScreenLockMonitor>(*notifications_);
    statusArea_ = std::make_unique<platform::X11StatusArea>(*notifications_);
    speechVoices_ = std::make_unique<platform::EspeakSpeechVoices>();
    videoDevices_ = std::make_unique<platform::V4L2VideoDevices>();
    platform::install({scheduler_.get(),     notifications_.get(),     preferences_.get(),
                       settingsStore_.get(), display_.get(),           eventPoster_.get(),
                       eventMonitors_.get(), inputSources_.get(),      accessibility_.get(),
                       loginItems_.get(),    scriptRunner_.get(),      screenReader_.get(),
                       workspace_.get(),     speechRecognition_.get(), keyGrabs_.get(),
                       clickCatchers_.get(), solidWindows_.get(),      statusArea_.get(),
                       speechVoices_.get(),  videoDevices_.get(),      desktopWindows_.get()});
}

// The user's folder for a phrase language ("speechModelFolders", language to folder), else the
// model the system ships.
QString LinuxPlatform::speechModelFolder(const QString& language) const {
    const QString chosen =
        preferences_->standard().value("speechModelFolders").toMap().value(language).toString();
    return chosen.isEmpty() ? platform::SphinxSpeechRecognition::defaultModelFolder(language)
                            : chosen;
}

LinuxPlatform::~LinuxPlatform() {
    platform::install({});
}
