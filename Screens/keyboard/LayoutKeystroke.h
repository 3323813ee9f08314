#pragma once

#include <cstdint>

// What a layout keystroke table decides for a key: a US key code for the caller to post, with
// the user's shift inverted when `needsShift` is set, or `alreadyPosted` when the table typed
// the key itself (the other two fields then mean nothing).
struct LayoutKeystroke {
    std::uint16_t keyCode = 0;
    bool needsShift = false;
    bool alreadyPosted = false;
    bool operator==(const LayoutKeystroke&) const = default;
};
