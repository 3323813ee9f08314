#pragma once

#include "platform/input/EventMonitors.h"

// One global event monitor for a mask and a handler, started and stopped at will; it stops
// when it goes. Starting a started monitor keeps one monitor.
class GlobalEventMonitor {
  public:
    GlobalEventMonitor(platform::EventMask mask, platform::EventMonitors::Handler handler);
    void start();
    void stop();

  private:
    platform::MonitorToken monitor_;
    platform::EventMask mask_;
    platform::EventMonitors::Handler handler_;
};
