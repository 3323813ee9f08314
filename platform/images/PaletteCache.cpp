#include "platform/images/PaletteCache.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// The program paints with a handful of colour sets; each widget's palette has a key of its
// own, and a few hundred widgets are shown at most.
constexpr std::size_t kMaximumPalettes = 16;
constexpr qsizetype kMaximumKeys = 512;

}  // namespace

QPalette paletteForColors(const QPalette& palette) {
    static std::vector<QPalette> palettes;
    static QHash<qint64, QPalette> byKey;
    if (const auto known = byKey.constFind(palette.cacheKey()); known != byKey.constEnd())
        return *known;
    // Equal brushes in every group and role.
    auto found = std::find(palettes.begin(), palettes.end(), palette);
    if (found == palettes.end()) {
        if (palettes.size() >= kMaximumPalettes) palettes.clear();
        found = palettes.insert(palettes.end(), palette);
    }
    if (byKey.size() >= kMaximumKeys) byKey.clear();
    byKey.insert(palette.cacheKey(), *found);
    return *found;
}

}  // namespace platform
