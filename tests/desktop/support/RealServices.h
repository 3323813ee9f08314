#pragma once

#include "platform/Platform.h"
#include "platform/display/QtDisplay.h"
#include "platform/input/X11EventMonitors.h"
#include "platform/input/X11EventPoster.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/preferences/MemoryPreferences.h"
#include "platform/scheduler/QtScheduler.h"
#include "platform/speech/EspeakSpeechVoices.h"
#include "platform/speech/PulseAudioInput.h"
#include "platform/speech/SphinxSpeechRecognition.h"
#include "platform/video/V4L2VideoDevices.h"
#include "platform/windows/X11DesktopWindows.h"
#include "platform/windows/X11SolidWindows.h"
#include "tests/fakes/FakeSettingsStore.h"

struct _XDisplay;

namespace desktop {

// The program's windows on the current X display: the real scheduler, display, event poster,
// input monitors, speech models, video devices and solid windows, with preferences and settings in
// memory; installed while it lives.
class RealServices {
  public:
    RealServices();
    ~RealServices();
    RealServices(const RealServices&) = delete;
    RealServices& operator=(const RealServices&) = delete;

    // Installs the common services again, with the ones `extra` names beside them or in their
    // place: a test's own backends or fakes, which may be built on the common ones.
    void install(const platform::Services& extra);

    platform::QtScheduler scheduler;
    platform::NotificationCenter notifications;
    platform::MemoryPreferences preferences;
    fakes::FakeSettingsStore store;
    platform::QtDisplay display;
    platform::X11EventPoster poster;
    platform::X11EventMonitors monitors;
    platform::EspeakSpeechVoices voices;
    platform::SphinxSpeechRecognition speechRecognition{
        &platform::SphinxSpeechRecognition::defaultModelFolder,
        std::make_shared<platform::PulseAudioInput>()};
    platform::V4L2VideoDevices videoDevices;
    platform::X11SolidWindows solidWindows;
    platform::X11DesktopWindows desktopWindows;
};

// Whether a window manager runs and has finished starting on the display of `connection`: it
// lists the windows it manages only then, and a window mapped earlier may stay unmanaged.
bool windowManagerReady(_XDisplay* connection);

}  // namespace desktop
