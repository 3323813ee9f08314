#pragma once

#include <ostream>
#include <string>

namespace desktop {

// A high-density desktop: the Xft.dpi that Qt 6 turns into a device pixel ratio, and a screen
// that is 1280 x 800 points at that ratio, so that the program lays out as at 96 dpi.
struct Density {
    const char* name;
    int dpi;
    double ratio;

    int width() const { return int(1280 * ratio); }
    int height() const { return int(800 * ratio); }
    std::string screenSize() const {
        return std::to_string(width()) + "x" + std::to_string(height());
    }
    // A point of the program's, in the server's pixels as Qt paints it.
    int pixels(double points) const { return int(points * ratio + 0.5); }
};

inline void PrintTo(const Density& density, std::ostream* out) {
    *out << density.name;
}

// Twice the pixels, and a fractional ratio that Qt passes through unrounded.
inline const Density kHighDensities[] = {{"Ratio2", 192, 2.0}, {"Ratio1_5", 144, 1.5}};
// A point a pixel, and two.
inline const Density kCommonDensities[] = {{"Ratio1", 96, 1.0}, {"Ratio2", 192, 2.0}};

}  // namespace desktop
