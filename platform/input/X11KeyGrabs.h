#pragma once

#include <QAbstractNativeEventFilter>

#include <memory>
#include <vector>

#include "platform/input/KeyGrabs.h"

typedef struct _XDisplay Display;

namespace platform {

// Passive key grabs on the root window, held on the program's own X connection (Qt's): other
// applications no longer receive a grabbed key. The presses the grab takes come to that
// connection, on the root window (which Qt hands to no window) or on one of the program's
// windows; a native event filter sees both.
class X11KeyGrabs final : public KeyGrabs, public QAbstractNativeEventFilter {
  public:
    X11KeyGrabs();
    ~X11KeyGrabs() override;
    MonitorToken grabKey(std::uint16_t keyCode, ModifierFlags flags,
                         std::function<void()> pressed) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    struct Grab {
        unsigned code;
        unsigned mask;
        std::function<void()> pressed;
        bool down = false;
    };

    ::Display* display_ = nullptr;
    std::vector<std::shared_ptr<Grab>> grabs_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
