#include "Screens/keyboard/keyboardValues.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "Screens/CommonFunctions.h"
#include "Screens/InputSourceSelection.h"
#include "Screens/ModeState.h"
#include "Screens/keyboard/CaptionSelection.h"
#include "Screens/keyboard/KeyNames.h"
#include "Screens/keyboard/KeyPosting.h"
#include "Screens/keyboard/LayoutKeystrokeTable.h"
#include "Screens/keyboard/LayoutKeystrokeTables.h"
#include "platform/Platform.h"
#include "platform/input/KeyCodeTable.h"

namespace {

// Typing goes through the US layout: key codes and keystroke tables are US keys.
const QString kUsInputSource = QStringLiteral("com.apple.keylayout.US");
constexpr platform::Duration kScanningModeDelay = platform::seconds(0.3);

using LayoutTable = LayoutKeystroke (*)(const QString&, const KeyModifiers&);

struct LayoutRow {
    int tag;
    LayoutTable table;
    std::span<const KeystrokeRow> (*rows)();
};

// Every other tag, US (102) and "no layout found" (99) among them, types the US keys.
constexpr LayoutRow kLayoutTables[] = {
    {100, danishKeyStroke, danishKeys},
    {101, hebrewKeyStroke, hebrewKeys},
    {103, portugueseKeyStroke, portugueseKeys},
    {104, frenchKeyStroke, frenchKeys},
};

int layoutTag() {
    const auto& record = sharedCommonFunctions().settingsKBModal;
    return record ? record->layoutBtnTag.get() : 0;
}

const LayoutRow* layoutRow(int tag) {
    const auto row = std::find_if(std::begin(kLayoutTables), std::end(kLayoutTables),
                                  [tag](const LayoutRow& r) { return r.tag == tag; });
    return row == std::end(kLayoutTables) ? nullptr : row;
}

// Where a key is in the caption tables.
struct CaptionPlace {
    bool letter = false;
    std::size_t index = 0;
};

template <std::size_t N>
std::optional<std::size_t> indexOf(const std::array<const char*, N>& usNames, const QString& name) {
    const auto key = std::find_if(usNames.begin(), usNames.end(), [&name](const char* usName) {
        return name == QLatin1String(usName);
    });
    if (key == usNames.end()) return std::nullopt;
    return static_cast<std::size_t>(key - usNames.begin());
}

std::optional<CaptionPlace> captionPlace(const QString& name) {
    if (const auto letter = indexOf(letterUsNames, name)) return CaptionPlace{true, *letter};
    if (const auto key = indexOf(numberRowUsNames, name)) return CaptionPlace{false, *key};
    return std::nullopt;
}

QString captionIn(const CaptionChoice& choice, CaptionLayout layout, CaptionPlace place) {
    return place.letter ? letterCaptions(choice.letters, layout)[place.index]
                        : numberRowCaptions(choice.numberRow, layout)[place.index];
}

struct ShiftOption {
    bool shift = false;
    bool option = false;
};

QString captionOfState(CaptionLayout layout, CaptionPlace place, ShiftOption state) {
    return captionIn(chooseCaptions({.shift = state.shift, .option = state.option}), layout, place);
}

// The US layout has no table: its key goes out with the modifiers.
KeystrokeCell cellOf(const LayoutRow* layout, const QString& name, ShiftOption state) {
    if (layout) {
        if (const auto* row = findKeystrokeRow(layout->rows(), name))
            return keystrokeCell(*row, state.shift, state.option);
    }
    return keystroke_cells::key(usKeyCode(name));
}

// The modifiers a returned key goes out with: the user's shift inverted where the cell says so.
platform::ModifierFlags keyFlags(const KeystrokeCell& cell, KeyModifiers sent) {
    sent.shift = cell.needsShift != sent.shift;
    return sent.eventFlags();
}

// The accent of a cell that types a dead key and nothing else.
std::optional<char32_t> loneDeadKey(const KeystrokeCell& cell, const KeyModifiers& sent) {
    if (cell.kind == KeystrokeCell::Kind::Key)
        return platform::deadKeyAccent(cell.first.code, keyFlags(cell, sent));
    if (cell.kind != KeystrokeCell::Kind::Post) return std::nullopt;
    platform::ModifierFlags flags = 0;
    if (cell.first.shift) flags |= platform::ShiftFlag;
    if (cell.first.option) flags |= platform::OptionFlag;
    return platform::deadKeyAccent(cell.first.code, flags);
}

// A dead key typed last, waiting for the key it accents: it composes with that key's character
// or, where nothing composes, types its caption before it, as the keyboard's platform does
// whatever the receiving application. The keyboard holds it, not the application, which may
// compose nothing or another character.
struct PendingAccent {
    char32_t accent;
    QString caption;
};
std::optional<PendingAccent> pendingAccent;

void typeText(const QString& text) {
    const std::u32string characters = text.toStdU32String();
    typeCharacters(characters);
}

// The character key's caption, typed by the keystroke that shows it: the table's for the
// user's modifiers where that types the caption, else another state's that shows the same,
// else the caption as it is. Caps lock and fn make the captions of other tables show.
bool typeShownCaption(const QString& name, CaptionPlace place, const KeyModifiers& modifiers) {
    const int tag = layoutTag();
    const LayoutRow* layout = layoutRow(tag);
    const CaptionLayout captions = captionLayoutForTag(tag);
    const QString shown = captionIn(chooseCaptions(modifiers), captions, place);
    const ShiftOption user{modifiers.shift, modifiers.option};
    std::optional<KeystrokeCell> cell = cellOf(layout, name, user);
    KeyModifiers sent = modifiers;
    if (modifiers.capsLock) {
        // What the table's keystroke types with the lock: a returned key's capital, without
        // option; with option the lock leaves the keystroke's character to the captions.
        QString typed = captionOfState(captions, place, user);
        if (cell->kind == KeystrokeCell::Kind::Key && !user.option) {
            const QString upper = typed.toUpper();
            if (upper.size() == typed.size()) typed = upper;
        }
        if (user.option || typed != shown) {
            cell.reset();
            sent.capsLock = false;
            for (const ShiftOption state :
                 {user, ShiftOption{!user.shift, user.option},
                  ShiftOption{user.shift, !user.option}, ShiftOption{!user.shift, !user.option}}) {
                if (captionOfState(captions, place, state) != shown) continue;
                cell = cellOf(layout, name, state);
                sent.shift = state.shift;
                sent.option = state.option;
                break;
            }
        }
    }
    if (const auto accent = cell ? loneDeadKey(*cell, sent) : std::nullopt) {
        if (pendingAccent) typeText(pendingAccent->caption);
        pendingAccent = PendingAccent{*accent, shown};
        return true;
    }
    if (const auto waiting = std::exchange(pendingAccent, std::nullopt)) {
        const std::u32string base = shown.toStdU32String();
        const auto composed =
            base.size() == 1 ? platform::accented(base[0], waiting->accent) : std::nullopt;
        if (composed) {
            typeCharacters(std::u32string(1, *composed));
            return true;
        }
        typeText(waiting->caption);
    }
    if (!cell) {
        typeText(shown);
        return true;
    }
    const LayoutKeystroke stroke = typeKeystrokeCell(*cell);
    if (stroke.alreadyPosted) return false;
    postKeyPair(stroke.keyCode, keyFlags(*cell, sent));
    return true;
}

// Space and delete end a waiting dead key: space types its caption alone, delete takes it back.
// Any other key types the caption first. True when the key is spent on it.
bool endPendingAccent(const QString& name) {
    const auto waiting = std::exchange(pendingAccent, std::nullopt);
    if (!waiting) return false;
    if (name == QLatin1String("delete")) return true;
    typeText(waiting->caption);
    return name == QLatin1String("space");
}

QString withoutPress(QString command) {
    return command.remove(QStringLiteral("Press "));
}

}  // namespace

void keyboardValues::typeKeyCommand(const QString& command) {
    selectInputSource(kUsInputSource, true);
    QString name = withoutPress(command);
    if (name.size() >= 2) name.remove(QStringLiteral("number "));
    typeKeyNamed(name);
}

void keyboardValues::typeNavigationKeyCommand(const QString& command) {
    selectInputSource(kUsInputSource, true);
    QString name = withoutPress(command);
    if (name == QLatin1String("page up")) name = QStringLiteral("PGUP");
    if (name == QLatin1String("page down")) name = QStringLiteral("PGDN");
    typeKeyNamed(name);
}

void keyboardValues::typeKeyNamed(const QString& name) {
    const KeyModifiers modifiers = KeyModifiers::current();
    if (xyModeOn || radarModeOn) {
        platform::scheduler().post(kScanningModeDelay,
                                   [name, modifiers] { postNamedKey(name, modifiers); });
        return;
    }
    if (postNamedKey(name, modifiers)) releaseOneShotModifierFlags();
}

keyboardValues& sharedKeyboardValues() {
    static keyboardValues shared;
    return shared;
}

bool postNamedKey(const QString& name, const KeyModifiers& modifiers) {
    const auto place = captionPlace(name);
    if (place && !modifiers.control && !modifiers.command)
        return typeShownCaption(name, *place, modifiers);
    if (endPendingAccent(name)) return true;
    const LayoutRow* layout = layoutRow(layoutTag());
    if (!layout) {
        postKeyPair(usKeyCode(name), modifiers.eventFlags());
        return true;
    }
    const LayoutKeystroke stroke = layout->table(name, modifiers);
    if (stroke.alreadyPosted) return false;
    KeyModifiers sent = modifiers;
    sent.shift = stroke.needsShift != modifiers.shift;
    postKeyPair(stroke.keyCode, sent.eventFlags());
    return true;
}

void dropPendingAccent() {
    pendingAccent.reset();
}
