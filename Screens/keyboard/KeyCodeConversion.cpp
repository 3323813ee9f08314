#include "Screens/keyboard/KeyCodeConversion.h"

#include <QHash>

#include <optional>

#include "platform/Platform.h"
#include "platform/keyboard/InputSources.h"

namespace {

constexpr std::uint16_t kKeyCodeCount = 128;

struct CharacterTable {
    std::uint64_t generation = 0;
    QHash<QChar, std::uint16_t> keyCodes;
};

// Built once for the installed services and then kept, like the layout it reflects.
const QHash<QChar, std::uint16_t>& characterTable() {
    static std::optional<CharacterTable> table;
    if (!table || table->generation != platform::installGeneration()) {
        table.emplace(CharacterTable{platform::installGeneration(), {}});
        table->keyCodes.reserve(kKeyCodeCount);
        for (std::uint16_t code = 0; code < kKeyCodeCount; ++code) {
            const QString character = characterForKeyCode(code);
            // Keys that type nothing are left out; a character keeps its lowest key.
            if (!character.isEmpty() && !table->keyCodes.contains(character[0])) {
                table->keyCodes.insert(character[0], code);
            }
        }
    }
    return table->keyCodes;
}

}  // namespace

QString characterForKeyCode(std::uint16_t keyCode) {
    return platform::inputSources().characterForKeyCode(keyCode).left(1);
}

std::uint16_t KeyCodeConversion::keyCodeForChar(const QString& character) const {
    if (character.isEmpty()) return noKey;
    return characterTable().value(character[0], noKey);
}
