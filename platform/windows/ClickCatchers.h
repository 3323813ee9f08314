#pragma once

#include <memory>

#include "platform/windows/ClickCatcher.h"

class QWidget;

namespace platform {

// Makes the click catchers of the program's overlays.
class ClickCatchers {
  public:
    virtual ~ClickCatchers() = default;
    // A catcher that follows `owner` in the stacking order; it catches nothing until asked.
    virtual std::unique_ptr<ClickCatcher> make(QWidget* owner) = 0;
};

}  // namespace platform
