#include "Screens/keyboard/KeyPosting.h"

#include "platform/Platform.h"
#include "platform/input/KeyCodeTable.h"

namespace {

platform::ModifierFlags shiftOptionFlags(bool shift, bool option) {
    platform::ModifierFlags flags = 0;
    if (shift) flags |= platform::ShiftFlag;
    if (option) flags |= platform::OptionFlag;
    return flags;
}

constexpr LayoutKeystroke kPosted{0, false, true};

}  // namespace

void postKeyPair(std::uint16_t keyCode, platform::ModifierFlags flags) {
    auto& poster = platform::eventPoster();
    poster.keyDown(keyCode, flags);
    poster.keyUp(keyCode, flags);
}

LayoutKeystroke postKeyWithShiftOption(std::uint16_t keyCode, bool shift, bool option) {
    postKeyPair(keyCode, shiftOptionFlags(shift, option));
    return kPosted;
}

LayoutKeystroke postDeadKeySequence(std::uint16_t firstKeyCode, bool firstShift, bool firstOption,
                                    std::uint16_t secondKeyCode, bool secondShift,
                                    bool secondOption) {
    const auto firstFlags = shiftOptionFlags(firstShift, firstOption);
    const auto secondFlags = shiftOptionFlags(secondShift, secondOption);
    if (const auto composed =
            platform::composedCharacter(firstKeyCode, firstFlags, secondKeyCode, secondFlags)) {
        platform::eventPoster().typeCharacter(*composed);
        return kPosted;
    }
    postKeyPair(firstKeyCode, firstFlags);
    postKeyPair(secondKeyCode, secondFlags);
    return kPosted;
}

LayoutKeystroke typeCharacters(std::u32string_view characters) {
    for (char32_t character : characters) platform::eventPoster().typeCharacter(character);
    return kPosted;
}
