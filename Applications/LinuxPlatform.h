#pragma once

#include <memory>

#include "platform/Platform.h"

// The Linux backends of every platform service, installed for the program's lifetime.
class LinuxPlatform {
  public:
    LinuxPlatform();
    ~LinuxPlatform();

  private:
    std::unique_ptr<platform::Scheduler> scheduler_;
    std::unique_ptr<platform::NotificationCenter> notifications_;
    std::unique_ptr<platform::Preferences> preferences_;
    std::unique_ptr<platform::SettingsStore> settingsStore_;
    std::unique_ptr<platform::Display> display_;
};
