#pragma once

class QWidget;

namespace platform {

// Whether clicks on `window` pass through to the windows below it. Switching a shown window
// keeps it mapped, in place and at its level.
void setIgnoresMouseEvents(QWidget* window, bool ignores);
bool ignoresMouseEvents(const QWidget* window);

}  // namespace platform
