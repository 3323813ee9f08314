#include <QComboBox>

#include <gtest/gtest.h>

#include "Screens/ColorPalette.h"
#include "tests/fakes/FakePlatform.h"

namespace {

using ColorPaletteTest = fakes::PlatformTest;

TEST_F(ColorPaletteTest, IndexNineIsYellowLikeThirteenAndOutOfRangeFallsBack) {
    EXPECT_EQ(paletteColor(9), paletteColor(13));
    EXPECT_EQ(paletteColor(9), QColor(255, 255, 0));
    EXPECT_EQ(paletteColor(5), QColor(255, 0, 0));
    for (int outside : {-1, 14, 1000}) EXPECT_EQ(paletteColor(outside), QColor(0, 0, 0));
}

// Every row is named and drawn in the colour of its index: 9 and 13 are both yellow.
TEST_F(ColorPaletteTest, ListsAgreeWithThePaletteOnEveryIndex) {
    const auto items = colorListItems();
    ASSERT_EQ(items.size(), 14);
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_TRUE(items[i].text.startsWith("      ")) << i;
        EXPECT_EQ(items[i].swatch, paletteColor(i)) << i;
    }
    EXPECT_EQ(items[9].text, "      Yellow");
    EXPECT_EQ(items[13].text, "      Yellow");

    QComboBox combo;
    configureColorComboBox(&combo, 1);
    ASSERT_EQ(combo.count(), 13);
    EXPECT_EQ(combo.maxVisibleItems(), 10);
    EXPECT_EQ(combo.currentText(), "      Red");
    for (int i = 0; i < combo.count(); ++i)
        EXPECT_EQ(combo.itemData(i).value<QColor>(), paletteColor(i)) << i;
    QComboBox grey, none;
    configureColorComboBox(&grey, 0);
    configureColorComboBox(&none, 7);
    EXPECT_EQ(grey.currentIndex(), 2);
    EXPECT_EQ(none.currentIndex(), -1);
}

// The thirteen-row combo shows each index's colour: the second yellow on the first one's row.
TEST_F(ColorPaletteTest, EachIndexShowsOnTheComboRowOfItsColour) {
    const std::pair<int, int> rows[] = {{0, 0}, {9, 9}, {12, 12}, {13, 9}, {14, -1}, {-1, -1}};
    for (const auto& [index, row] : rows) EXPECT_EQ(colorComboRow(index), row) << index;
}

}  // namespace
