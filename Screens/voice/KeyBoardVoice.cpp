#include "Screens/voice/KeyBoardVoice.h"

#include "Screens/ModeState.h"
#include "Screens/keyboard/KeyNames.h"
#include "platform/Platform.h"
#include "platform/input/EventPoster.h"

namespace {

struct Punctuation {
    const char* key;
    const char* base;
    bool shift;
};

constexpr Punctuation punctuation[] = {
    {"Press Dot", ".", false},
    {"Press Comma", ",", false},
    {"Press Colon", ";", true},
    {"Press Semi colon", ";", false},
    {"Press Exclamation mark", "1", true},
    {"Press Question mark", "/", true},
    {"Press Equal", "=", false},
    {"Press Plus", "=", true},
    {"Press Hyphen", "-", false},
    {"Press Lower than", ",", true},
    {"Press Greater than", ".", true},
    {"Press Back slash", "\\", false},
    {"Press Slash", "/", false},
    {"Press at", "2", true},
    {"Press Ampersand", "7", true},
    {"Press Asterisk", "8", true},
    {"Press Percent", "5", true},
    {"Press Hash sign", "3", true},
    {"Press Quotation mark", "'", true},
    {"Press Open brace", "[", true},
    {"Press Close brace", "]", true},
    {"Press Open square bracket", "[", false},
    {"Press Close square bracket", "]", false},
    {"Press Open parenthesis", "9", true},
    {"Press Close parenthesis", "0", true},
};

void pressAndRelease(std::uint16_t code, platform::ModifierFlags down, platform::ModifierFlags up) {
    auto& poster = platform::eventPoster();
    poster.keyDown(code, down);
    poster.keyUp(code, up);
}

}  // namespace

KeyBoardVoice& sharedKeyBoardVoice() {
    static KeyBoardVoice shared;
    return shared;
}

std::uint16_t keyNameToKeyCode(const QString& name) {
    // The US table of the on-screen keyboard, with F13 to F15 besides.
    if (const auto code = nonCharacterKeyCode(name)) return *code;
    return usKeyCode(name);
}

void KeyBoardVoice::pressKey(const QString& text) {
    QString name = QString(text).remove("Press ");
    if (name.size() >= 2) name.remove("number ");
    const platform::ModifierFlags shift = isShiftOn ? platform::ShiftFlag : 0;
    isShiftOn = false;
    pressAndRelease(keyNameToKeyCode(name), shift, shift);
}

void KeyBoardVoice::pressNavigationKey(const QString& text) {
    QString name = QString(text).remove("Press ");
    if (name == "page up") name = "PGUP";
    if (name == "page down") name = "PGDN";
    pressAndRelease(keyNameToKeyCode(name), 0, 0);
}

void KeyBoardVoice::holdOrReleaseKey(const QString& text) {
    // The lock follows the key: held down it is on, let go it is off.
    if (text.contains("on")) {
        platform::eventPoster().keyDown(keyNameToKeyCode(QString(text).remove(" on")));
    } else if (text.contains("off")) {
        platform::eventPoster().keyUp(keyNameToKeyCode(QString(text).remove(" off")));
    }
}

void KeyBoardVoice::pressPunctuation(const QString& text) {
    for (const auto& row : punctuation) {
        if (text != QLatin1String(row.key)) continue;
        pressAndRelease(keyNameToKeyCode(row.base), row.shift ? platform::ShiftFlag : 0, 0);
        return;
    }
}
