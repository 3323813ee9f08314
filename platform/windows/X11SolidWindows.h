#pragma once

#include "platform/windows/SolidWindows.h"

namespace platform {

// Solid windows on Qt's own X connection, so that their stacking requests keep their order with
// Qt's own raising of the owners.
class X11SolidWindows final : public SolidWindows {
  public:
    std::unique_ptr<SolidWindow> make(QWidget* owner) override;
};

}  // namespace platform
