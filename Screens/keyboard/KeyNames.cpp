#include "Screens/keyboard/KeyNames.h"

#include <algorithm>
#include <span>

namespace {

struct KeyName {
    const char* name;
    std::uint16_t code;
};

constexpr KeyName kCharacterKeys[] = {
    {"A", 0},   {"S", 1},  {"D", 2},  {"F", 3},  {"H", 4},  {"G", 5},  {"Z", 6},
    {"X", 7},   {"C", 8},  {"V", 9},  {"B", 11}, {"Q", 12}, {"W", 13}, {"E", 14},
    {"R", 15},  {"Y", 16}, {"T", 17}, {"O", 31}, {"U", 32}, {"I", 34}, {"P", 35},
    {"L", 37},  {"J", 38}, {"K", 40}, {"N", 45}, {"M", 46}, {"1", 18}, {"2", 19},
    {"3", 20},  {"4", 21}, {"6", 22}, {"5", 23}, {"9", 25}, {"7", 26}, {"8", 28},
    {"0", 29},  {"=", 24}, {"-", 27}, {"]", 30}, {"[", 33}, {"'", 39}, {";", 41},
    {"\\", 42}, {",", 43}, {"/", 44}, {".", 47}, {"`", 50}, {"*", 67}, {"+", 69},
};

// In the US table and, with the same codes, in every layout table.
constexpr KeyName kNamedKeys[] = {
    {"return", 36},    {"tab", 48},    {"space", 49}, {"delete", 51}, {"enter", 52}, {"escape", 53},
    {"caps lock", 57}, {"clear", 71},  {"home", 115}, {"PGUP", 116},  {"end", 119},  {"PGDN", 121},
    {"left", 123},     {"right", 124}, {"down", 125}, {"up", 126},    {"F1", 122},   {"F2", 120},
    {"F3", 99},        {"F4", 118},    {"F5", 96},    {"F6", 97},     {"F7", 98},    {"F8", 100},
    {"F9", 101},       {"F10", 109},   {"F11", 103},  {"F12", 111},
};

// Only the layout tables know these.
constexpr KeyName kLayoutNamedKeys[] = {{"F13", 105}, {"F14", 107}, {"F15", 113}};

std::optional<std::uint16_t> find(std::span<const KeyName> table, const QString& name) {
    const auto row = std::find_if(table.begin(), table.end(), [&name](const KeyName& k) {
        return name == QLatin1String(k.name);
    });
    if (row == table.end()) return std::nullopt;
    return row->code;
}

}  // namespace

std::uint16_t usKeyCode(const QString& name) {
    if (const auto code = find(kCharacterKeys, name)) return *code;
    return find(kNamedKeys, name).value_or(0);
}

std::optional<std::uint16_t> nonCharacterKeyCode(const QString& name) {
    if (const auto code = find(kNamedKeys, name)) return code;
    return find(kLayoutNamedKeys, name);
}
