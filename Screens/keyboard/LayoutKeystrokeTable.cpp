#include "Screens/keyboard/LayoutKeystrokeTable.h"

#include <algorithm>

#include "Screens/keyboard/KeyNames.h"
#include "Screens/keyboard/KeyPosting.h"

namespace {

// The keypad's "*" of the key names is typed as the shifted 8 in every layout.
constexpr std::uint16_t kAsteriskKeyCode = 28;

}  // namespace

const KeystrokeCell& keystrokeCell(const KeystrokeRow& row, bool shift, bool option) {
    if (option) return shift ? row.shiftOption : row.option;
    return shift ? row.shift : row.plain;
}

LayoutKeystroke typeKeystrokeCell(const KeystrokeCell& cell) {
    switch (cell.kind) {
        case KeystrokeCell::Kind::Key:
            return {cell.first.code, cell.needsShift, false};
        case KeystrokeCell::Kind::Post:
            return postKeyWithShiftOption(cell.first.code, cell.first.shift, cell.first.option);
        case KeystrokeCell::Kind::DeadKey:
            return postDeadKeySequence(cell.first.code, cell.first.shift, cell.first.option,
                                       cell.second.code, cell.second.shift, cell.second.option);
        case KeystrokeCell::Kind::Text:
            return typeCharacters(cell.text);
    }
    return {};
}

const KeystrokeRow* findKeystrokeRow(std::span<const KeystrokeRow> table, const QString& name) {
    const auto row = std::find_if(table.begin(), table.end(), [&name](const KeystrokeRow& r) {
        return name == QLatin1String(r.name);
    });
    return row == table.end() ? nullptr : &*row;
}

LayoutKeystroke layoutKeystroke(std::span<const KeystrokeRow> table, const QString& name,
                                const KeyModifiers& modifiers) {
    if (const auto* row = findKeystrokeRow(table, name))
        return typeKeystrokeCell(keystrokeCell(*row, modifiers.shift, modifiers.option));
    if (const auto code = nonCharacterKeyCode(name)) return {*code, false, false};
    if (name == QLatin1String("*")) return {kAsteriskKeyCode, true, false};
    return {};
}
