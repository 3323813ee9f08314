#pragma once

#include "platform/display/Display.h"

namespace platform {

class QtDisplay final : public Display {
  public:
    std::optional<QRectF> mainScreenFrame() const override;
    std::optional<QRectF> mainScreenVisibleFrame() const override;
    std::vector<QRectF> screenFrames() const override;
};

}  // namespace platform
