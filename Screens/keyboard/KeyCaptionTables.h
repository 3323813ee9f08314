#pragma once

#include <QString>

#include <array>
#include <cstddef>

// What the number row, punctuation and letter keys show, per layout and modifier table.

// The layouts whose captions the keys show, in the order of their stored tags 100..104.
enum class CaptionLayout { Danish, Hebrew, US, Portuguese, French };
inline constexpr std::size_t captionLayoutCount = 5;

// The layout of a stored `layoutBtnTag`. A tag outside 100..104 shows the US captions: the
// keys always post US key codes, so those are the captions that say what a key types.
CaptionLayout captionLayoutForTag(int layoutTag);

// Caps: the plain captions with every letter a capital (å Å, é É, m M), as caps lock types
// them; the number row's other keys stay unshifted.
enum class NumberRowTable { Plain, Shift, Option, ShiftOption, Caps };
enum class LetterTable { Plain, Shift, Option, ShiftOption, CapsOption, Caps };

// The keys each table fills, in their order, by the names of their outlets.
inline constexpr std::size_t numberRowKeyCount = 21;
inline constexpr std::size_t letterKeyCount = 26;
extern const std::array<const char*, numberRowKeyCount> numberRowKeyNames;
extern const std::array<const char*, letterKeyCount> letterKeyNames;
// The US key names of the same keys, in the same order.
extern const std::array<const char*, numberRowKeyCount> numberRowUsNames;
extern const std::array<const char*, letterKeyCount> letterUsNames;

using NumberRowCaptions = std::array<QString, numberRowKeyCount>;
using LetterCaptions = std::array<QString, letterKeyCount>;

NumberRowCaptions numberRowCaptions(NumberRowTable table, CaptionLayout layout);
LetterCaptions letterCaptions(LetterTable table, CaptionLayout layout);
