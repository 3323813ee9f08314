#pragma once

#include "platform/display/Display.h"

namespace fakes {

class FakeDisplay final : public platform::Display {
  public:
    std::optional<QRectF> frame = QRectF(0, 0, 1440, 900);
    std::optional<QRectF> visibleFrame = QRectF(0, 0, 1440, 900);

    std::optional<QRectF> mainScreenFrame() const override { return frame; }
    std::optional<QRectF> mainScreenVisibleFrame() const override { return visibleFrame; }
    // The main screen's frame unless a test lists the screens itself.
    std::optional<std::vector<QRectF>> screens;
    std::vector<QRectF> screenFrames() const override {
        if (screens) return *screens;
        return frame ? std::vector<QRectF>{*frame} : std::vector<QRectF>{};
    }
};

}  // namespace fakes
