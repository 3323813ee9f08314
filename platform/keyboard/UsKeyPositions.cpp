#include "platform/keyboard/UsKeyPositions.h"

#include <xkbcommon/xkbcommon.h>

#include <memory>

#include "platform/input/KeyCodeTable.h"

namespace platform {
namespace {

// The program's key codes are below 128.
constexpr int kKeyCodeCount = 128;

using Context = std::unique_ptr<xkb_context, decltype(&xkb_context_unref)>;
using Keymap = std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)>;

}  // namespace

UsKeyPositions::UsKeyPositions() {
    std::map<std::uint32_t, int> keyCodeOfKeysym;
    for (int code = kKeyCodeCount - 1; code >= 0; --code) {
        if (const auto stroke = usKeystroke(static_cast<std::uint16_t>(code), 0)) {
            keyCodeOfKeysym[stroke->keysym] = code;
        }
    }
    const Context context(xkb_context_new(XKB_CONTEXT_NO_FLAGS), &xkb_context_unref);
    if (!context) return;
    // The default rules are the desktop's (evdev), so the key codes are the X server's.
    const xkb_rule_names names{nullptr, nullptr, "us", nullptr, nullptr};
    const Keymap keymap(
        xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS),
        &xkb_keymap_unref);
    if (!keymap) return;
    for (xkb_keycode_t key = xkb_keymap_max_keycode(keymap.get());
         key >= xkb_keymap_min_keycode(keymap.get()) && key != XKB_KEYCODE_INVALID; --key) {
        const xkb_keysym_t* keysyms = nullptr;
        if (xkb_keymap_key_get_syms_by_level(keymap.get(), key, 0, 0, &keysyms) < 1) continue;
        const auto found = keyCodeOfKeysym.find(keysyms[0]);
        if (found == keyCodeOfKeysym.end()) continue;
        // Walking down leaves the lowest desktop key for a code typed by two keys.
        keyCodes_[key] = found->second;
        desktopKeycodes_[found->second] = key;
    }
}

std::optional<int> UsKeyPositions::keyCodeOf(unsigned desktopKeycode) const {
    const auto found = keyCodes_.find(desktopKeycode);
    if (found == keyCodes_.end()) return std::nullopt;
    return found->second;
}

std::optional<unsigned> UsKeyPositions::desktopKeycodeOf(int keyCode) const {
    const auto found = desktopKeycodes_.find(keyCode);
    if (found == desktopKeycodes_.end()) return std::nullopt;
    return found->second;
}

}  // namespace platform
