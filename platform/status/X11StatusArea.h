#pragma once

#include <memory>

#include "platform/notifications/NotificationCenter.h"
#include "platform/status/StatusArea.h"

typedef struct _XDisplay Display;
union _XEvent;

namespace platform {

class XEventReader;

// The tray host is whoever owns the selection _NET_SYSTEM_TRAY_S<screen>. XFixes tells a
// connection of our own when that owner changes, so the program follows hosts without asking
// the server again. Where Qt shows icons over D-Bus (a StatusNotifier host found at start),
// the status area is there whatever the selection says.
class X11StatusArea final : public StatusArea {
  public:
    // `displayName` null: $DISPLAY. Without a display (or XFixes) no host is ever seen.
    explicit X11StatusArea(NotificationCenter& notifications, const char* displayName = nullptr);
    ~X11StatusArea() override;

    bool isAvailable() const override { return owner_ != 0 || notifierHost_; }

  private:
    void handle(_XEvent& event);

    NotificationCenter& notifications_;
    ::Display* display_ = nullptr;
    int xfixesEventBase_ = 0;
    unsigned long owner_ = 0;  // the host's window; 0 (None) without a host
    bool notifierHost_ = false;
    std::unique_ptr<XEventReader> reader_;
};

}  // namespace platform
