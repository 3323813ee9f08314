#pragma once

#include "platform/input/KeyGrabs.h"

typedef struct _XDisplay Display;

namespace platform {

// Passive key grabs on the root window, held on the program's own X connection (Qt's): a
// grabbed key then still reaches the program's focused window, while other applications no
// longer receive it. The global monitors see the keys through XInput2 raw events.
class X11KeyGrabs final : public KeyGrabs {
  public:
    X11KeyGrabs();
    ~X11KeyGrabs() override;
    MonitorToken grabKey(std::uint16_t keyCode, ModifierFlags flags) override;

  private:
    ::Display* display_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
