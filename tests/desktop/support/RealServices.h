#pragma once

#include <QApplication>

#include <chrono>
#include <functional>
#include <memory>

#include "platform/display/QtDisplay.h"
#include "platform/input/X11EventPoster.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/preferences/MemoryPreferences.h"
#include "platform/scheduler/QtScheduler.h"
#include "platform/video/V4L2VideoDevices.h"
#include "tests/fakes/FakeSettingsStore.h"

namespace desktop {

// The program's windows on the current X display: the real scheduler, display, event poster
// and video devices, with preferences and settings in memory; installed while it lives.
class RealServices {
  public:
    RealServices();
    ~RealServices();
    RealServices(const RealServices&) = delete;
    RealServices& operator=(const RealServices&) = delete;

    platform::QtScheduler scheduler;
    platform::NotificationCenter notifications;
    platform::MemoryPreferences preferences;
    fakes::FakeSettingsStore store;
    platform::QtDisplay display;
    platform::X11EventPoster poster;
    platform::V4L2VideoDevices videoDevices;
};

// Runs Qt's events (and `pump`, when given) until `done` holds or `timeout` passes.
bool runEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                    const std::function<void()>& pump = nullptr);

// Whether a window manager runs and has finished starting on the display of `connection`: it
// lists the windows it manages only then, and a window mapped earlier may stay unmanaged.
bool windowManagerReady(struct _XDisplay* connection);

}  // namespace desktop
