#include "tests/fakes/FakeEventMonitors.h"

#include <algorithm>

namespace fakes {
namespace {

using Monitors = std::vector<std::shared_ptr<FakeEventMonitors::Monitor>>;

platform::MonitorToken add(Monitors& monitors, const std::shared_ptr<bool>& alive,
                           platform::EventMask mask, platform::EventMonitors::Handler handler) {
    auto monitor = std::make_shared<FakeEventMonitors::Monitor>(
        FakeEventMonitors::Monitor{mask, std::move(handler)});
    monitors.push_back(monitor);
    return platform::MonitorToken(
        [&monitors, weakAlive = std::weak_ptr<bool>(alive), monitor = std::move(monitor)] {
            if (weakAlive.lock()) std::erase(monitors, monitor);
        });
}

// Handlers may remove monitors while the event goes round.
void deliver(const Monitors& monitors, const platform::InputEvent& event) {
    const auto snapshot = monitors;
    for (const auto& monitor : snapshot) {
        const bool installed =
            std::find(monitors.begin(), monitors.end(), monitor) != monitors.end();
        if (installed && (monitor->mask & platform::maskOf(event.type))) monitor->handler(event);
    }
}

}  // namespace

platform::MonitorToken FakeEventMonitors::addGlobalMonitor(platform::EventMask mask,
                                                           Handler handler) {
    ++globalMonitorsAdded;
    return add(globalMonitors, alive_, mask, std::move(handler));
}

platform::MonitorToken FakeEventMonitors::addLocalMonitor(platform::EventMask mask,
                                                          Handler handler) {
    ++localMonitorsAdded;
    return add(localMonitors, alive_, mask, std::move(handler));
}

void FakeEventMonitors::emitGlobal(const platform::InputEvent& event) const {
    deliver(globalMonitors, event);
}

void FakeEventMonitors::emitLocal(const platform::InputEvent& event) const {
    deliver(localMonitors, event);
}

}  // namespace fakes
