#pragma once

#include "platform/windows/ClickCatchers.h"

typedef struct _XDisplay Display;

namespace platform {

// Click catchers on Qt's own X connection, so that their stacking requests keep their order
// with Qt's own raising of the owners.
class X11ClickCatchers final : public ClickCatchers {
  public:
    X11ClickCatchers();
    std::unique_ptr<ClickCatcher> make(QWidget* owner) override;

  private:
    ::Display* display_ = nullptr;
};

}  // namespace platform
