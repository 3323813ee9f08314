#pragma once

#include <QCoreApplication>

#include <memory>

#include "platform/input/X11EventPoster.h"
#include "platform/keyboard/XkbInputSources.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/preferences/MemoryPreferences.h"
#include "tests/desktop/support/PeerWindow.h"
#include "tests/desktop/support/QtApplication.h"
#include "tests/desktop/support/XvfbServer.h"
#include "tests/fakes/FakeSettingsStore.h"
#include "tests/fakes/VirtualScheduler.h"

namespace desktop {

// The on-screen keyboard's typing service on a private X server, with the real XTest poster
// and XKB input sources installed (the other services it needs are fakes), and a peer window
// spanning root (100, 100) to (500, 400) that records what it receives.
class TypingDesktop {
  public:
    TypingDesktop();
    ~TypingDesktop();
    TypingDesktop(const TypingDesktop&) = delete;
    TypingDesktop& operator=(const TypingDesktop&) = delete;

    // The keyboard layout tag of the keyboard settings.
    void useLayout(int tag);
    // One key of the keyboard's character keys with these sticky modifiers, released after the
    // key as the keyboard releases them.
    void type(const char* command, bool shift = false, bool option = false, bool capsLock = false);

    XvfbServer server;
    std::unique_ptr<QCoreApplication> application = coreApplication();
    fakes::VirtualScheduler scheduler;
    platform::NotificationCenter notifications;
    platform::MemoryPreferences preferences;
    fakes::FakeSettingsStore store;
    platform::X11EventPoster poster;
    platform::XkbInputSources inputSources{notifications};
    PeerWindow peer{100, 100, 400, 300};
};

}  // namespace desktop
