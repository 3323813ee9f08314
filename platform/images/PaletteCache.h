#pragma once

#include <QPalette>

namespace platform {

// The same palette object for the same colours. A style keeps what it draws in the pixmap
// cache under the palette's cache key, and that key is new for every widget that sets a
// palette and for every paint under a style sheet: drawn under their own palettes, the keys of
// each newly opened keyboard or a toolbar button at each repaint would add copies of the same
// bevels to that cache until it is full.
QPalette paletteForColors(const QPalette& palette);

}  // namespace platform
