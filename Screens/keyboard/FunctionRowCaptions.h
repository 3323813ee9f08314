#pragma once

#include <array>
#include <cstddef>

// What each key of the function row shows: its title while fn is on; otherwise the icon of its
// media key, with the localised accessibility help that says what the key does.
struct FunctionKeyCaption {
    const char* title;
    const char* image;
    // String-table key of the accessibility help.
    const char* help;
};

inline constexpr std::size_t functionKeyCount = 12;
extern const std::array<FunctionKeyCaption, functionKeyCount> functionKeyCaptions;
