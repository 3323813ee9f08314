#pragma once

#include <QIcon>
#include <QImage>

namespace platform {

// The icon of an image, the same icon object for the same picture. Qt keeps the scaled
// pixmaps it paints for each icon object in its pixmap cache, so a fresh icon at every tint
// change (every start and stop of a mode) would fill that cache with copies of a few pictures.
QIcon iconForImage(const QImage& image);

}  // namespace platform
