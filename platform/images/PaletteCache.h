#pragma once

#include <QPalette>

namespace platform {

// The same palette object for the same colours. A style keeps what it draws in the pixmap
// cache under the palette's cache key, and every widget that sets a palette gets a fresh key:
// painting from each new window's own palette would fill that cache with copies of the same
// bevels at every open.
const QPalette& paletteForColors(const QPalette& palette);

}  // namespace platform
