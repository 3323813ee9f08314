#pragma once

namespace platform {

// Whether a compositing manager runs on the desktop, so that the transparent parts of a
// translucent window show what lies below; without one they show black.
bool compositorRunning();

}  // namespace platform
