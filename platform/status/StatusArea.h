#pragma once

namespace platform {

// Whether the desktop has a status area (a system-tray host) to hold the program's icons. A host
// may come, go or be replaced by another while the program runs; each change is posted on the
// notification centre as `availabilityChangedNotification`.
class StatusArea {
  public:
    static constexpr const char* availabilityChangedNotification = "statusAreaAvailabilityChanged";

    virtual ~StatusArea() = default;
    virtual bool isAvailable() const = 0;
};

}  // namespace platform
