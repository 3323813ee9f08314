#include "Screens/keyboard/keyboardValues.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>

#include "Screens/CommonFunctions.h"
#include "Screens/InputSourceSelection.h"
#include "Screens/ModeState.h"
#include "Screens/keyboard/CaptionSelection.h"
#include "Screens/keyboard/KeyNames.h"
#include "Screens/keyboard/KeyPosting.h"
#include "Screens/keyboard/LayoutKeystrokeTables.h"
#include "platform/Platform.h"

namespace {

// Typing goes through the US layout: key codes and keystroke tables are US keys.
const QString kUsInputSource = QStringLiteral("com.apple.keylayout.US");
constexpr platform::Duration kScanningModeDelay = platform::seconds(0.3);

using LayoutTable = LayoutKeystroke (*)(const QString&, const KeyModifiers&);

struct LayoutRow {
    int tag;
    LayoutTable table;
};

// Every other tag, US (102) and "no layout found" (99) among them, types the US keys.
constexpr LayoutRow kLayoutTables[] = {
    {100, danishKeyStroke},
    {101, hebrewKeyStroke},
    {103, portugueseKeyStroke},
    {104, frenchKeyStroke},
};

LayoutTable layoutTable() {
    const auto& record = sharedCommonFunctions().settingsKBModal;
    if (!record) return nullptr;
    const int tag = record->layoutBtnTag;
    const auto row = std::find_if(std::begin(kLayoutTables), std::end(kLayoutTables),
                                  [tag](const LayoutRow& r) { return r.tag == tag; });
    return row == std::end(kLayoutTables) ? nullptr : row->table;
}

// The index of a US key name in one of the caption tables' rows, if it is there.
template <std::size_t N>
std::optional<std::size_t> usKeyIndex(const std::array<const char*, N>& usNames,
                                      const QString& name) {
    const auto key = std::find_if(usNames.begin(), usNames.end(), [&name](const char* usName) {
        return name == QLatin1String(usName);
    });
    if (key == usNames.end()) return std::nullopt;
    return static_cast<std::size_t>(key - usNames.begin());
}

// With caps lock and option, the US keys show captions that no US keystroke types (Þ, SS, ʼ,
// or a plain digit where option would type ¡): those keys type their captions as they stand.
// Absent for any other key or state.
std::optional<std::u32string> usCapsOptionCaption(const QString& name,
                                                  const KeyModifiers& modifiers) {
    if (!modifiers.capsLock || !modifiers.option) return std::nullopt;
    const CaptionChoice choice = chooseCaptions(modifiers);
    if (choice.letters == LetterTable::Plain) return std::nullopt;  // a shortcut
    if (const auto letter = usKeyIndex(letterUsNames, name))
        return letterCaptions(choice.letters, CaptionLayout::US)[*letter].toStdU32String();
    if (const auto key = usKeyIndex(numberRowUsNames, name))
        return numberRowCaptions(choice.numberRow, CaptionLayout::US)[*key].toStdU32String();
    return std::nullopt;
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
    const LayoutTable table = layoutTable();
    if (!table) {
        if (const auto caption = usCapsOptionCaption(name, modifiers))
            typeCharacters(*caption);
        else
            postKeyPair(usKeyCode(name), modifiers.eventFlags());
        return true;
    }
    const LayoutKeystroke stroke = table(name, modifiers);
    if (stroke.alreadyPosted) return false;
    KeyModifiers sent = modifiers;
    sent.shift = stroke.needsShift != modifiers.shift;
    postKeyPair(stroke.keyCode, sent.eventFlags());
    return true;
}
