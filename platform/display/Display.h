#pragma once

#include <QRectF>

#include <optional>
#include <vector>

namespace platform {

// The main display. Frames are in points with the origin at the bottom left of the main
// display, the convention the program's geometry is written in.
class Display {
  public:
    virtual ~Display() = default;
    // Absent when there is no screen.
    virtual std::optional<QRectF> mainScreenFrame() const = 0;
    // The part of the main screen that panels leave free.
    virtual std::optional<QRectF> mainScreenVisibleFrame() const = 0;
    // Every screen's frame, the main screen first.
    virtual std::vector<QRectF> screenFrames() const = 0;
};

}  // namespace platform
