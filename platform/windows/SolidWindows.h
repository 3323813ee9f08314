#pragma once

#include <memory>

#include "platform/windows/SolidWindow.h"

class QWidget;

namespace platform {

// Makes the solid windows that overlays show their bars and beams in.
class SolidWindows {
  public:
    virtual ~SolidWindows() = default;
    // A window that follows `owner` in the stacking order; it shows nothing until asked.
    virtual std::unique_ptr<SolidWindow> make(QWidget* owner) = 0;
};

}  // namespace platform
