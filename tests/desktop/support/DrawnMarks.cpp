#include "tests/desktop/support/DrawnMarks.h"

#include <algorithm>
#include <vector>

namespace desktop {
namespace {

// The middle between the nearest pixels of `colour` before and after index `at` of a line of
// pixels.
std::optional<double> holeMiddle(const std::vector<unsigned long>& line, int at,
                                 unsigned long colour) {
    if (at < 0 || at >= int(line.size()) || (line[at] & 0xffffff) == colour) return std::nullopt;
    int before = at, after = at;
    while (before >= 0 && (line[before] & 0xffffff) != colour) --before;
    while (after < int(line.size()) && (line[after] & 0xffffff) != colour) ++after;
    if (before < 0 || after >= int(line.size())) return std::nullopt;
    return (before + after) / 2.0;
}

}  // namespace

std::optional<DrawnPoint> ringMiddle(const DesktopClient& client, int x, int y,
                                     unsigned long colour, int reach) {
    const int left = std::max(0, x - reach), top = std::max(0, y - reach);
    const auto row = client.screenPixels({left, y, 2 * reach + 1, 1});
    const auto column = client.screenPixels({x, top, 1, 2 * reach + 1});
    const auto across = holeMiddle(row, x - left, colour);
    const auto down = holeMiddle(column, y - top, colour);
    if (!across || !down) return std::nullopt;
    return DrawnPoint{left + *across, top + *down};
}

}  // namespace desktop
