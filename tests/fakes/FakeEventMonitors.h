#pragma once

#include <memory>
#include <vector>

#include "platform/input/EventMonitors.h"

namespace fakes {

// Records the installed monitors; a test hands them events as the desktop would.
class FakeEventMonitors final : public platform::EventMonitors {
  public:
    struct Monitor {
        platform::EventMask mask = 0;
        Handler handler;
    };

    // Installed monitors in the order they were added; a removed monitor leaves its list.
    std::vector<std::shared_ptr<Monitor>> globalMonitors;
    std::vector<std::shared_ptr<Monitor>> localMonitors;
    bool available = true;
    int globalMonitorsAdded = 0;
    int localMonitorsAdded = 0;

    bool isAvailable() const override { return available; }
    platform::MonitorToken addGlobalMonitor(platform::EventMask mask, Handler handler) override;
    platform::MonitorToken addLocalMonitor(platform::EventMask mask, Handler handler) override;

    // Calls every installed monitor whose mask has the event's type.
    void emitGlobal(const platform::InputEvent& event) const;
    void emitLocal(const platform::InputEvent& event) const;

  private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace fakes
