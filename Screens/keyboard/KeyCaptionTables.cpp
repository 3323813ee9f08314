#include "Screens/keyboard/KeyCaptionTables.h"

namespace {

// One row per key, one column per layout: Danish, Hebrew, US, Portuguese, French. Titles that
// are combining marks, format or private-use characters are written as escapes; an empty
// string is an empty title.
using CaptionRow = std::array<const char*, captionLayoutCount>;
using NumberRowTableData = std::array<CaptionRow, numberRowKeyCount>;
using LetterTableData = std::array<CaptionRow, letterKeyCount>;

// No modifier.
const NumberRowTableData numberRowPlain = {{
    {"<", ";", "`", "<", "<"},         // graveKey
    {"1", "1", "1", "1", "&"},         // oneKey
    {"2", "2", "2", "2", "é"},         // twoKey
    {"3", "3", "3", "3", "\""},        // threeKey
    {"4", "4", "4", "4", "'"},         // fourKey
    {"5", "5", "5", "5", "("},         // fiveKey
    {"6", "6", "6", "6", "§"},         // sixKey
    {"7", "7", "7", "7", "è"},         // sevenKey
    {"8", "8", "8", "8", "!"},         // eightKey
    {"9", "9", "9", "9", "ç"},         // nineKey
    {"0", "0", "0", "0", "à"},         // zeroKey
    {"+", "-", "-", "'", ")"},         // minusKey
    {"´", "=", "=", "+", "-"},         // equalKey
    {"å", "]", "[", "º", "^"},         // openBracketKey
    {"¨", "[", "]", "´", "$"},         // closeBracketKey
    {"'", "\u05BF", "\\", "\\", "`"},  // backSlashKey
    {"æ", "ף", ";", "ç", "m"},         // semiColonKey
    {"ø", ",", "'", "~", "ù"},         // singleQuteKey
    {",", "ת", ",", ",", ";"},         // commaKey
    {".", "ץ", ".", ".", ":"},         // dotKey
    {"-", ".", "/", "-", "="},         // forwordSlashKey
}};

// Shift.
const NumberRowTableData numberRowShift = {{
    {">", "~", "~", ">", ">"},    // graveKey
    {"!", "!", "!", "!", "1"},    // oneKey
    {"\"", "@", "@", "\"", "2"},  // twoKey
    {"#", "#", "#", "#", "3"},    // threeKey
    {"€", "$", "$", "$", "4"},    // fourKey
    {"%", "%", "%", "%", "5"},    // fiveKey
    {"&", "^", "^", "&", "6"},    // sixKey
    {"/", "₪", "&", "/", "7"},    // sevenKey
    {"(", "*", "*", "(", "8"},    // eightKey
    {")", ")", "(", ")", "9"},    // nineKey
    {"=", "(", ")", "=", "0"},    // zeroKey
    {"?", "_", "_", "?", "°"},    // minusKey
    {"`", "+", "+", "*", "_"},    // equalKey
    {"Å", "}", "{", "ª", "¨"},    // openBracketKey
    {"^", "{", "}", "`", "*"},    // closeBracketKey
    {"*", "|", "|", "|", "£"},    // backSlashKey
    {"Æ", ":", ":", "Ç", "M"},    // semiColonKey
    {"Ø", "״", "\"", "^", "%"},   // singleQuteKey
    {";", ">", "<", ";", "."},    // commaKey
    {":", "<", ">", ":", "/"},    // dotKey
    {"_", "?", "?", "_", "+"},    // forwordSlashKey
}};

// Option.
const NumberRowTableData numberRowOption = {{
    {"≤", "", "`", "≤", "≤"},                  // graveKey
    {"¡", "\u05B2", "¡", "\uF8FF", "\uF8FF"},  // oneKey
    {"“", "\u05B3", "™", "@", "ë"},            // twoKey
    {"§", "\u05B1", "£", "€", "“"},            // threeKey
    {"£", "\u05B4", "¢", "£", "‘"},            // fourKey
    {"∞", "\u05B5", "∞", "‰", "{"},            // fiveKey
    {"™", "\u05B7", "§", "¶", "¶"},            // sixKey
    {"¶", "\u05B8", "¶", "÷", "«"},            // sevenKey
    {"[", "\u05BB", "•", "[", "¡"},            // eightKey
    {"]", "\u05B6", "ª", "]", "Ç"},            // nineKey
    {"≠", "\u05B0", "º", "≠", "ø"},            // zeroKey
    {"±", "-", "–", "§", "}"},                 // minusKey
    {"'", "\u05B9", "≠", "±", "—"},            // equalKey
    {"‘", "", "“", "°", "ô"},                  // openBracketKey
    {"~", "", "‘", "¨", "€"},                  // closeBracketKey
    {"@", "־", "«", "‹", "@"},                 // backSlashKey
    {"ä", ";", "…", "¸", "µ"},                 // semiColonKey
    {"ö", "\u05B2", "æ", "˜", "Ù"},            // singleQuteKey
    {"‚", "\u05BC", "≤", "“", "…"},            // commaKey
    {"·", "", "≥", "…", "÷"},                  // dotKey
    {"–", "", "÷", "—", "≠"},                  // forwordSlashKey
}};

// Shift with option.
const NumberRowTableData numberRowShiftOption = {{
    {"≥", "", "`", "≥", "≥"},         // graveKey
    {"¯", "\u05B2", "⁄", "¡", "´"},   // oneKey
    {"”", "\u05B3", "€", "ﬁ", "„"},   // twoKey
    {"$", "\u05B1", "‹", "ﬂ", "”"},   // threeKey
    {"¢", "\u05B4", "›", "¢", "’"},   // fourKey
    {"‰", "\u05B5", "ﬁ", "∞", "["},   // fiveKey
    {"˜", "\u05B7", "ﬂ", "•", "å"},   // sixKey
    {"\\", "\u05B8", "‡", "⁄", "»"},  // sevenKey
    {"{", "\u05BB", "°", "{", "Û"},   // eightKey
    {"}", "\u05B6", "·", "}", "Á"},   // nineKey
    {"≈", "\u05B0", "‚", "≈", "Ø"},   // zeroKey
    {"¿", "-", "—", "¿", "]"},        // minusKey
    {"⁄", "\u05B9", "±", "◊", "–"},   // equalKey
    {"’", "", "”", "˚", "Ô"},         // openBracketKey
    {"^", "", "’", "˝", "¥"},         // closeBracketKey
    {"º", "־", "»", "›", "#"},        // backSlashKey
    {"Ä", ";", "Ú", "˛", "Ó"},        // semiColonKey
    {"Ö", "\u05B2", "Æ", "ˆ", "‰"},   // singleQuteKey
    {"„", "\u05BC", "¯", "”", "•"},   // commaKey
    {"÷", "", "˘", "·", "\\"},        // dotKey
    {"—", "", "¿", "–", "±"},         // forwordSlashKey
}};

// No modifier.
const LetterTableData lettersPlain = {{
    {"q", "/", "q", "q", "a"},  // qKey
    {"w", "׳", "w", "w", "z"},  // wKey
    {"e", "ק", "e", "e", "e"},  // eKey
    {"r", "ר", "r", "r", "r"},  // rKey
    {"t", "א", "t", "t", "t"},  // tKey
    {"y", "ט", "y", "y", "y"},  // yKey
    {"u", "ו", "u", "u", "u"},  // uKey
    {"i", "ן", "i", "i", "i"},  // iKey
    {"o", "ם", "o", "o", "o"},  // oKey
    {"p", "פ", "p", "p", "p"},  // pKey
    {"a", "ש", "a", "a", "q"},  // aKey
    {"s", "ד", "s", "s", "s"},  // sKey
    {"d", "ג", "d", "d", "d"},  // dKey
    {"f", "כ", "f", "f", "f"},  // fKey
    {"g", "ע", "g", "g", "g"},  // gKey
    {"h", "י", "h", "h", "h"},  // hKey
    {"j", "ח", "j", "j", "j"},  // jKey
    {"k", "ל", "k", "k", "k"},  // kKey
    {"l", "ך", "l", "l", "l"},  // lKey
    {"z", "ז", "z", "z", "w"},  // zKey
    {"x", "ס", "x", "x", "x"},  // xKey
    {"c", "ב", "c", "c", "c"},  // cKey
    {"v", "ה", "v", "v", "v"},  // vKey
    {"b", "נ", "b", "b", "b"},  // bKey
    {"n", "מ", "n", "n", "n"},  // nKey
    {"m", "צ", "m", "m", ","},  // mKey
}};

// Capitals: shift, or caps lock.
const LetterTableData lettersShift = {{
    {"Q", "/", "Q", "Q", "A"},  // qKey
    {"W", "׳", "W", "W", "Z"},  // wKey
    {"E", "ק", "E", "E", "E"},  // eKey
    {"R", "ר", "R", "R", "R"},  // rKey
    {"T", "א", "T", "T", "T"},  // tKey
    {"Y", "ט", "Y", "Y", "Y"},  // yKey
    {"U", "ו", "U", "U", "U"},  // uKey
    {"I", "ן", "I", "I", "I"},  // iKey
    {"O", "ם", "O", "O", "O"},  // oKey
    {"P", "פ", "P", "P", "P"},  // pKey
    {"A", "ש", "A", "A", "Q"},  // aKey
    {"S", "ד", "S", "S", "S"},  // sKey
    {"D", "ג", "D", "D", "D"},  // dKey
    {"F", "כ", "F", "F", "F"},  // fKey
    {"G", "ע", "G", "G", "G"},  // gKey
    {"H", "י", "H", "H", "H"},  // hKey
    {"J", "ח", "J", "J", "J"},  // jKey
    {"K", "ל", "K", "K", "K"},  // kKey
    {"L", "ך", "L", "L", "L"},  // lKey
    {"Z", "ז", "Z", "Z", "W"},  // zKey
    {"X", "ס", "X", "X", "X"},  // xKey
    {"C", "ב", "C", "C", "C"},  // cKey
    {"V", "ה", "V", "V", "V"},  // vKey
    {"B", "נ", "B", "B", "B"},  // bKey
    {"N", "מ", "N", "N", "N"},  // nKey
    {"M", "צ", "M", "M", "?"},  // mKey
}};

// Option.
const LetterTableData lettersOption = {{
    {"°", "…", "œ", "œ", "æ"},             // qKey
    {"∑", "\u05B8", "∑", "∑", "Â"},        // wKey
    {"é", "", "´", "æ", "ê"},              // eKey
    {"®", "", "®", "®", "®"},              // rKey
    {"†", "", "†", "™", "†"},              // tKey
    {"¥", "", "¥", "¥", "Ú"},              // yKey
    {"ü", "\u05D5\u05BC", "¨", "†", "º"},  // uKey
    {"|", "", "ˆ", "ı", "î"},              // iKey
    {"œ", "", "ø", "ø", "œ"},              // oKey
    {"π", "", "π", "π", "π"},              // pKey
    {"ª", "\u05E9\u05C2", "å", "å", "‡"},  // aKey
    {"ß", "\u200E", "ß", "ß", "Ò"},        // sKey
    {"∂", "\u200F", "∂", "∂", "∂"},        // dKey
    {"ƒ", "€", "ƒ", "ƒ", "ƒ"},             // fKey
    {"©", "\u059E", "©", "˙", "ﬁ"},        // gKey
    {"«", "\u05F2\u05B7", "˙", "ˇ", "Ì"},  // hKey
    {"‹", "”", "∆", "¯", "Ï"},             // jKey
    {"∆", "\u059C", "˚", "„", "È"},        // kKey
    {"¬", "’", "¬", "‘", "¬"},             // lKey
    {"Ω", "–", "Ω", "Ω", "‹"},             // zKey
    {"…", "—", "≈", "«", "≈"},             // xKey
    {"ç", "“", "ç", "©", "©"},             // cKey
    {"√", "”", "√", "√", "◊"},             // vKey
    {"∫", "‘", "∫", "∫", "ß"},             // bKey
    {"ñ", "’", "˜", "¬", "~"},             // nKey
    {"µ", "\u05E9\u05C1", "µ", "µ", "∞"},  // mKey
}};

// Shift with option.
const LetterTableData lettersShiftOption = {{
    {"•", "…", "Œ", "Œ", "Æ"},             // qKey
    {"˚", "\u05B8", "„", "∑", "Å"},        // wKey
    {"É", "", "´", "Æ", "Ê"},              // eKey
    {"Â", "", "‰", "®", "‚"},              // rKey
    {"‡", "", "ˇ", "™", "™"},              // tKey
    {"Ÿ", "", "Á", "¥", "Ÿ"},              // yKey
    {"Ü", "\u05D5\u05BC", "¨", "‡", "ª"},  // uKey
    {"ı", "", "ˆ", "˚", "ï"},              // iKey
    {"Œ", "", "Ø", "Ø", "Œ"},              // oKey
    {"∏", "", "∏", "∏", "∏"},              // pKey
    {"Ê", "\u05E9\u05C2", "Å", "Å", "Ω"},  // aKey
    {"ˇ", "", "Í", "ß", "∑"},              // sKey
    {"˘", "", "Î", "∆", "∆"},              // dKey
    {"ﬁ", "€", "Ï", "ƒ", "·"},             // fKey
    {"Á", "", "˝", "˙", "ﬂ"},              // gKey
    {"»", "\u05F2\u05B7", "Ó", "ˇ", "Î"},  // hKey
    {"›", "", "Ô", "¯", "Í"},              // jKey
    {"˝", "", "\uF8FF", "‚", "Ë"},         // kKey
    {"ﬂ", "\u0335", "Ò", "’", "|"},        // lKey
    {"¸", "–", "¸", "Ω", "›"},             // zKey
    {"˙", "—", "˛", "»", "⁄"},             // xKey
    {"Ç", "\u059E", "Ç", "©", "¢"},        // cKey
    {"◊", "”", "◊", "√", "√"},             // vKey
    {"Ë", "\u059C", "ı", "∫", "∫"},        // bKey
    {"Ñ", "’", "˜", "¬", "ı"},             // nKey
    {"˛", "\u05E9\u05C1", "Â", "µ", "¿"},  // mKey
}};

// Caps lock with option.
const LetterTableData lettersCapsOption = {{
    {"°", "…", "Œ", "Œ", "Æ"},             // qKey
    {"∑", "\u05B8", "˙", "∑", "Å"},        // wKey
    {"É", "", "´", "Æ", "Ê"},              // eKey
    {"®", "", "®", "®", "®"},              // rKey
    {"†", "", "Þ", "™", "™"},              // tKey
    {"¥", "", "¥", "¥", "Ÿ"},              // yKey
    {"Ü", "\u05D5\u05BC", "¨", "‡", "ª"},  // uKey
    {"|", "", "ʼ", "˚", "ï"},              // iKey
    {"Œ", "", "Ø", "Ø", "Œ"},              // oKey
    {"π", "", ",", "∏", "∏"},              // pKey
    {"ª", "\u05E9\u05C2", "¯", "Å", "Ω"},  // aKey
    {"ß", "\u200E", "SS", "ß", "∑"},       // sKey
    {"∂", "\u200F", "Ð", "∆", "∆"},        // dKey
    {"ƒ", "€", "ƒ", "ƒ", "·"},             // fKey
    {"©", "\u059E", "©", "˙", "ﬂ"},        // gKey
    {"«", "\u05F2\u05B7", "ˍ", "ˇ", "Î"},  // hKey
    {"‹", "”", "˝", "¯", "Í"},             // jKey
    {"∆", "\u059C", "˚", "‚", "Ë"},        // kKey
    {"¬", "’", "-", "’", "|"},             // lKey
    {"Ω", "–", "ˀ", "Ω", "›"},             // zKey
    {"…", "—", ".", "»", "⁄"},             // xKey
    {"Ç", "“", "¸", "©", "¢"},             // cKey
    {"√", "”", "ˇ", "√", "√"},             // vKey
    {"∫", "‘", "˘", "∫", "∫"},             // bKey
    {"Ñ", "’", "˜", "¬", "ı"},             // nKey
    {"µ", "\u05E9\u05C1", "˛", "µ", "∞"},  // mKey
}};

template <std::size_t count>
std::array<QString, count> column(const std::array<CaptionRow, count>& table,
                                  CaptionLayout layout) {
    std::array<QString, count> captions;
    for (std::size_t key = 0; key < count; ++key)
        captions[key] = QString::fromUtf8(table[key][static_cast<std::size_t>(layout)]);
    return captions;
}

// A letter's capital where it is one character (ß stays ß); anything else as it is.
template <std::size_t count>
std::array<QString, count> capitals(std::array<QString, count> captions) {
    for (QString& caption : captions) {
        const QString upper = caption.toUpper();
        if (upper.size() == caption.size()) caption = upper;
    }
    return captions;
}

// A key that has no character of its own with option shows, and types, the one it has without.
template <std::size_t count>
std::array<QString, count> orWithoutOption(std::array<QString, count> captions,
                                           const std::array<QString, count>& withoutOption) {
    for (std::size_t key = 0; key < count; ++key)
        if (captions[key].isEmpty()) captions[key] = withoutOption[key];
    return captions;
}

}  // namespace

const std::array<const char*, numberRowKeyCount> numberRowKeyNames{
    "graveKey",       "oneKey",       "twoKey",        "threeKey",       "fourKey",
    "fiveKey",        "sixKey",       "sevenKey",      "eightKey",       "nineKey",
    "zeroKey",        "minusKey",     "equalKey",      "openBracketKey", "closeBracketKey",
    "backSlashKey",   "semiColonKey", "singleQuteKey", "commaKey",       "dotKey",
    "forwordSlashKey"};

const std::array<const char*, letterKeyCount> letterKeyNames{
    "qKey", "wKey", "eKey", "rKey", "tKey", "yKey", "uKey", "iKey", "oKey",
    "pKey", "aKey", "sKey", "dKey", "fKey", "gKey", "hKey", "jKey", "kKey",
    "lKey", "zKey", "xKey", "cKey", "vKey", "bKey", "nKey", "mKey"};

const std::array<const char*, numberRowKeyCount> numberRowUsNames{
    "`", "1", "2", "3", "4",  "5", "6", "7", "8", "9", "0",
    "-", "=", "[", "]", "\\", ";", "'", ",", ".", "/"};

const std::array<const char*, letterKeyCount> letterUsNames{
    "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "A", "S", "D",
    "F", "G", "H", "J", "K", "L", "Z", "X", "C", "V", "B", "N", "M"};

CaptionLayout captionLayoutForTag(int layoutTag) {
    const int index = layoutTag - 100;
    if (index < 0 || index >= static_cast<int>(captionLayoutCount)) return CaptionLayout::US;
    return static_cast<CaptionLayout>(index);
}

NumberRowCaptions numberRowCaptions(NumberRowTable table, CaptionLayout layout) {
    if (table == NumberRowTable::Caps)
        return capitals(numberRowCaptions(NumberRowTable::Plain, layout));
    static const std::array<const NumberRowTableData*, 4> tables{
        &numberRowPlain, &numberRowShift, &numberRowOption, &numberRowShiftOption};
    const auto captions = column(*tables[static_cast<std::size_t>(table)], layout);
    if (table == NumberRowTable::Option)
        return orWithoutOption(captions, numberRowCaptions(NumberRowTable::Plain, layout));
    if (table == NumberRowTable::ShiftOption)
        return orWithoutOption(captions, numberRowCaptions(NumberRowTable::Shift, layout));
    return captions;
}

LetterCaptions letterCaptions(LetterTable table, CaptionLayout layout) {
    if (table == LetterTable::Caps) return capitals(letterCaptions(LetterTable::Plain, layout));
    static const std::array<const LetterTableData*, 5> tables{
        &lettersPlain, &lettersShift, &lettersOption, &lettersShiftOption, &lettersCapsOption};
    const auto captions = column(*tables[static_cast<std::size_t>(table)], layout);
    if (table == LetterTable::Option)
        return orWithoutOption(captions, letterCaptions(LetterTable::Plain, layout));
    if (table == LetterTable::ShiftOption)
        return orWithoutOption(captions, letterCaptions(LetterTable::Shift, layout));
    if (table == LetterTable::CapsOption)
        return orWithoutOption(captions, letterCaptions(LetterTable::Caps, layout));
    return captions;
}
