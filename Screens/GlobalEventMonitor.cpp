#include "Screens/GlobalEventMonitor.h"

#include "platform/Platform.h"

GlobalEventMonitor::GlobalEventMonitor(platform::EventMask mask,
                                       platform::EventMonitors::Handler handler)
    : mask_(mask), handler_(std::move(handler)) {}

void GlobalEventMonitor::start() {
    // A second start replaces the monitor instead of leaving one running unreachable.
    monitor_ = platform::eventMonitors().addGlobalMonitor(mask_, handler_);
}

void GlobalEventMonitor::stop() {
    monitor_.reset();
}
