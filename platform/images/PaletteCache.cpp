#include "platform/images/PaletteCache.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// The program paints with a handful of colour sets.
constexpr std::size_t kMaximumPalettes = 16;

}  // namespace

const QPalette& paletteForColors(const QPalette& palette) {
    static std::vector<QPalette> palettes;
    // Equal brushes in every group and role, whatever the resolve mask.
    const auto found = std::find(palettes.begin(), palettes.end(), palette);
    if (found != palettes.end()) return *found;
    if (palettes.size() >= kMaximumPalettes) palettes.clear();
    return palettes.emplace_back(palette);
}

}  // namespace platform
