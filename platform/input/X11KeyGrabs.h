#pragma once

#include <QObject>

#include <memory>

#include "platform/input/KeyGrabs.h"

class QSocketNotifier;
typedef struct _XDisplay Display;

namespace platform {

// Passive key grabs on the root window, on a connection of their own. The grabbed key events
// are read and dropped; the global monitors see the keys through XInput2 raw events.
class X11KeyGrabs final : public QObject, public KeyGrabs {
  public:
    explicit X11KeyGrabs(const char* displayName = nullptr);
    ~X11KeyGrabs() override;
    MonitorToken grabKey(std::uint16_t keyCode, ModifierFlags flags) override;

  private:
    ::Display* display_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
