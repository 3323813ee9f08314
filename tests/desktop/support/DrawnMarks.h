#pragma once

#include <optional>

#include "tests/desktop/support/DesktopClient.h"

namespace desktop {

struct DrawnPoint {
    double x = 0;
    double y = 0;
};

// The middle of the clear hole around a root point inside a ring drawn in one colour
// (0xRRGGBB): halfway between the nearest pixels of that colour on either side in the point's
// row, and above and below in its column. Nothing when the point itself is of the colour or a
// side has no such pixel within `reach`.
std::optional<DrawnPoint> ringMiddle(const DesktopClient& client, int x, int y,
                                     unsigned long colour, int reach);

}  // namespace desktop
