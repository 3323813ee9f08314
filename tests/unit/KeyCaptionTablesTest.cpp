#include <QChar>
#include <QList>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Screens/keyboard/KeyCaptionTables.h"

namespace {

constexpr CaptionLayout layouts[] = {CaptionLayout::Danish, CaptionLayout::Hebrew,
                                     CaptionLayout::US, CaptionLayout::Portuguese,
                                     CaptionLayout::French};

// Written as code points so that invisible and combining titles are unambiguous.
QString text(std::u32string_view codePoints) {
    return QString::fromUcs4(codePoints.data(), static_cast<qsizetype>(codePoints.size()));
}

template <std::size_t count>
std::size_t indexOf(const std::array<const char*, count>& names, std::string_view name) {
    for (std::size_t index = 0; index < count; ++index)
        if (names[index] == name) return index;
    ADD_FAILURE() << "no key " << name;
    return 0;
}

std::string codePoints(const QString& caption) {
    std::string out;
    for (char32_t point : caption.toUcs4())
        out += " U+" + QString::number(point, 16).toUpper().toStdString();
    return out.empty() ? " (empty)" : out;
}

template <typename Table>
struct Cell {
    Table table;
    CaptionLayout layout;
    const char* key;
    std::u32string_view expected;
};

// Each cell as shown, by the table's lookup and key order.
template <typename Table, typename Captions, std::size_t count>
void expectCells(const std::vector<Cell<Table>>& cells, Captions (*captions)(Table, CaptionLayout),
                 const std::array<const char*, count>& keyNames) {
    for (const auto& cell : cells) {
        SCOPED_TRACE(std::string(cell.key) + " table " +
                     std::to_string(static_cast<int>(cell.table)) + " layout " +
                     std::to_string(static_cast<int>(cell.layout)));
        const QString shown = captions(cell.table, cell.layout)[indexOf(keyNames, cell.key)];
        EXPECT_EQ(codePoints(shown), codePoints(text(cell.expected)));
    }
}

// Cells where another layout's column or another modifier's table reads differently.
const std::vector<Cell<NumberRowTable>> numberRowCells = {
    {NumberRowTable::Plain, CaptionLayout::Hebrew, "openBracketKey", U"]"},
    {NumberRowTable::Plain, CaptionLayout::Hebrew, "closeBracketKey", U"["},
    {NumberRowTable::Plain, CaptionLayout::Hebrew, "graveKey", U";"},
    {NumberRowTable::Plain, CaptionLayout::Hebrew, "backSlashKey", U"\u05BF"},
    {NumberRowTable::Plain, CaptionLayout::US, "graveKey", U"`"},
    {NumberRowTable::Plain, CaptionLayout::Danish, "equalKey", U"\u00B4"},
    {NumberRowTable::Plain, CaptionLayout::Portuguese, "openBracketKey", U"\u00BA"},
    {NumberRowTable::Plain, CaptionLayout::French, "oneKey", U"&"},
    {NumberRowTable::Plain, CaptionLayout::French, "threeKey", U"\""},
    {NumberRowTable::Plain, CaptionLayout::French, "semiColonKey", U"m"},
    {NumberRowTable::Shift, CaptionLayout::French, "oneKey", U"1"},
    {NumberRowTable::Shift, CaptionLayout::French, "zeroKey", U"0"},
    {NumberRowTable::Shift, CaptionLayout::Danish, "fourKey", U"\u20AC"},
    {NumberRowTable::Shift, CaptionLayout::Hebrew, "sevenKey", U"\u20AA"},
    {NumberRowTable::Shift, CaptionLayout::Hebrew, "nineKey", U")"},
    {NumberRowTable::Shift, CaptionLayout::US, "nineKey", U"("},
    {NumberRowTable::Shift, CaptionLayout::Portuguese, "equalKey", U"*"},
    {NumberRowTable::Shift, CaptionLayout::US, "backSlashKey", U"|"},
    // A key without an option character shows the one it has without option.
    {NumberRowTable::Option, CaptionLayout::Hebrew, "graveKey", U";"},
    {NumberRowTable::Option, CaptionLayout::Hebrew, "openBracketKey", U"]"},
    {NumberRowTable::Option, CaptionLayout::Hebrew, "closeBracketKey", U"["},
    {NumberRowTable::Option, CaptionLayout::Hebrew, "dotKey", U"\u05E5"},
    {NumberRowTable::Option, CaptionLayout::Hebrew, "forwordSlashKey", U"."},
    {NumberRowTable::ShiftOption, CaptionLayout::Hebrew, "graveKey", U"~"},
    {NumberRowTable::ShiftOption, CaptionLayout::Hebrew, "forwordSlashKey", U"?"},
    {NumberRowTable::Option, CaptionLayout::Hebrew, "oneKey", U"\u05B2"},
    {NumberRowTable::Option, CaptionLayout::Portuguese, "oneKey", U"\uF8FF"},
    {NumberRowTable::Option, CaptionLayout::US, "twoKey", U"\u2122"},
    {NumberRowTable::ShiftOption, CaptionLayout::US, "graveKey", U"`"},
    {NumberRowTable::ShiftOption, CaptionLayout::Danish, "sevenKey", U"\\"},
    {NumberRowTable::ShiftOption, CaptionLayout::French, "backSlashKey", U"#"},
    {NumberRowTable::ShiftOption, CaptionLayout::Portuguese, "twoKey", U"\uFB01"},
};

const std::vector<Cell<LetterTable>> letterCells = {
    {LetterTable::Plain, CaptionLayout::Hebrew, "wKey", U"\u05F3"},
    {LetterTable::Plain, CaptionLayout::Hebrew, "qKey", U"/"},
    {LetterTable::Plain, CaptionLayout::French, "qKey", U"a"},
    {LetterTable::Plain, CaptionLayout::French, "mKey", U","},
    {LetterTable::Shift, CaptionLayout::French, "mKey", U"?"},
    {LetterTable::Shift, CaptionLayout::French, "wKey", U"Z"},
    {LetterTable::Option, CaptionLayout::Hebrew, "sKey", U"\u200E"},
    {LetterTable::Option, CaptionLayout::Hebrew, "dKey", U"\u200F"},
    {LetterTable::Option, CaptionLayout::Hebrew, "uKey", U"\u05D5\u05BC"},
    {LetterTable::Option, CaptionLayout::Hebrew, "eKey", U"\u05E7"},
    {LetterTable::Option, CaptionLayout::Hebrew, "pKey", U"\u05E4"},
    {LetterTable::Option, CaptionLayout::US, "eKey", U"\u00B4"},
    {LetterTable::Option, CaptionLayout::French, "qKey", U"\u00E6"},
    {LetterTable::Option, CaptionLayout::Danish, "iKey", U"|"},
    {LetterTable::ShiftOption, CaptionLayout::US, "kKey", U"\uF8FF"},
    {LetterTable::ShiftOption, CaptionLayout::Hebrew, "lKey", U"\u0335"},
    {LetterTable::ShiftOption, CaptionLayout::Hebrew, "sKey", U"\u05D3"},
    {LetterTable::CapsOption, CaptionLayout::Hebrew, "oKey", U"\u05DD"},
    {LetterTable::ShiftOption, CaptionLayout::French, "lKey", U"|"},
    {LetterTable::ShiftOption, CaptionLayout::Danish, "qKey", U"\u2022"},
    {LetterTable::CapsOption, CaptionLayout::US, "sKey", U"SS"},
    {LetterTable::CapsOption, CaptionLayout::US, "pKey", U","},
    {LetterTable::CapsOption, CaptionLayout::US, "tKey", U"\u00DE"},
    {LetterTable::CapsOption, CaptionLayout::Danish, "qKey", U"\u00B0"},
    {LetterTable::CapsOption, CaptionLayout::Hebrew, "mKey", U"\u05E9\u05C1"},
};

TEST(KeyCaptionTablesTest, CellsWhereAWrongTableOrColumnWouldShow) {
    expectCells(numberRowCells, numberRowCaptions, numberRowKeyNames);
    expectCells(letterCells, letterCaptions, letterKeyNames);
}

TEST(KeyCaptionTablesTest, TablesThatAreTheSameInALayout) {
    EXPECT_EQ(letterCaptions(LetterTable::CapsOption, CaptionLayout::Hebrew),
              letterCaptions(LetterTable::Option, CaptionLayout::Hebrew));
    EXPECT_EQ(letterCaptions(LetterTable::CapsOption, CaptionLayout::Portuguese),
              letterCaptions(LetterTable::ShiftOption, CaptionLayout::Portuguese));
    EXPECT_EQ(letterCaptions(LetterTable::Shift, CaptionLayout::Hebrew),
              letterCaptions(LetterTable::Plain, CaptionLayout::Hebrew));
}

// A key is named by its caption: every key of every layout shows something in every table.
TEST(KeyCaptionTablesTest, NoKeyIsLeftWithoutACaption) {
    for (CaptionLayout layout : layouts) {
        for (auto table : {NumberRowTable::Plain, NumberRowTable::Shift, NumberRowTable::Option,
                           NumberRowTable::ShiftOption, NumberRowTable::Caps}) {
            const auto captions = numberRowCaptions(table, layout);
            for (std::size_t key = 0; key < numberRowKeyCount; ++key)
                EXPECT_FALSE(captions[key].isEmpty())
                    << numberRowKeyNames[key] << " table " << static_cast<int>(table) << " layout "
                    << static_cast<int>(layout);
        }
        for (auto table : {LetterTable::Plain, LetterTable::Shift, LetterTable::Option,
                           LetterTable::ShiftOption, LetterTable::CapsOption, LetterTable::Caps}) {
            const auto captions = letterCaptions(table, layout);
            for (std::size_t key = 0; key < letterKeyCount; ++key)
                EXPECT_FALSE(captions[key].isEmpty())
                    << letterKeyNames[key] << " table " << static_cast<int>(table) << " layout "
                    << static_cast<int>(layout);
        }
    }
}

TEST(KeyCaptionTablesTest, LatinLettersFollowTheirKeyNames) {
    for (CaptionLayout layout :
         {CaptionLayout::Danish, CaptionLayout::US, CaptionLayout::Portuguese}) {
        const auto plain = letterCaptions(LetterTable::Plain, layout);
        const auto capitals = letterCaptions(LetterTable::Shift, layout);
        for (std::size_t key = 0; key < letterKeyCount; ++key) {
            const QString letter = QString(QChar(letterKeyNames[key][0]));
            EXPECT_EQ(plain[key], letter) << letterKeyNames[key];
            EXPECT_EQ(capitals[key], letter.toUpper()) << letterKeyNames[key];
        }
    }
    const auto french = letterCaptions(LetterTable::Plain, CaptionLayout::French);
    const auto frenchCapitals = letterCaptions(LetterTable::Shift, CaptionLayout::French);
    QString row;
    for (const QString& caption : french) row += caption;
    EXPECT_EQ(row, "azertyuiopqsdfghjklwxcvbn,");
    for (std::size_t key = 0; key + 1 < letterKeyCount; ++key)
        EXPECT_EQ(frenchCapitals[key], french[key].toUpper()) << letterKeyNames[key];
}

// A column pasted into the wrong layout would make two layouts read alike.
TEST(KeyCaptionTablesTest, NoTwoLayoutsShareAWholeTable) {
    for (std::size_t first = 0; first < std::size(layouts); ++first)
        for (std::size_t second = first + 1; second < std::size(layouts); ++second) {
            for (auto table : {NumberRowTable::Plain, NumberRowTable::Shift, NumberRowTable::Option,
                               NumberRowTable::ShiftOption})
                EXPECT_NE(numberRowCaptions(table, layouts[first]),
                          numberRowCaptions(table, layouts[second]));
            for (auto table :
                 {LetterTable::Option, LetterTable::ShiftOption, LetterTable::CapsOption})
                EXPECT_NE(letterCaptions(table, layouts[first]),
                          letterCaptions(table, layouts[second]));
        }
}

TEST(KeyCaptionTablesTest, TagsOutsideTheFiveLayoutsShowTheUsCaptions) {
    const std::pair<int, CaptionLayout> tags[] = {
        {100, CaptionLayout::Danish},     {101, CaptionLayout::Hebrew}, {102, CaptionLayout::US},
        {103, CaptionLayout::Portuguese}, {104, CaptionLayout::French}, {99, CaptionLayout::US},
        {105, CaptionLayout::US},         {0, CaptionLayout::US},       {-1, CaptionLayout::US},
    };
    for (auto [tag, layout] : tags) EXPECT_EQ(captionLayoutForTag(tag), layout) << tag;
}

}  // namespace
