#pragma once

#include <QPointF>

#include <cstdint>

namespace platform {

// Counts presses of one button in quick succession at about the same place, by the desktop's
// double-click interval and distance: 1 for a single press, 2 for the second of a double click.
class ClickCounter {
  public:
    int press(unsigned button, std::uint32_t timeMs, QPointF where);
    // A release belongs to the press before it.
    int release() const;

  private:
    int count_ = 0;
    unsigned button_ = 0;
    std::uint32_t time_ = 0;
    QPointF where_;
};

}  // namespace platform
