#include <QSet>

#include <gtest/gtest.h>

#include "Screens/keyboard/FunctionKeyIcons.h"
#include "Screens/keyboard/FunctionRowCaptions.h"

namespace {

TEST(FunctionKeyIconsTest, EveryFunctionKeyHasItsOwnIconOnTransparency) {
    QSet<QByteArray> distinct;
    for (const auto& key : functionKeyCaptions) {
        SCOPED_TRACE(key.image);
        const QImage icon = functionKeyIcon(key.image, 32);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(32, 32));
        int drawn = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x) drawn += qAlpha(icon.pixel(x, y)) == 255;
        EXPECT_GT(drawn, 20);
        EXPECT_LT(drawn, 32 * 32 / 2);
        distinct.insert(
            QByteArray(reinterpret_cast<const char*>(icon.constBits()), icon.sizeInBytes()));
    }
    EXPECT_EQ(distinct.size(), static_cast<qsizetype>(functionKeyCount));
    EXPECT_TRUE(functionKeyIcon("F13Icon").isNull());
    EXPECT_TRUE(functionKeyIcon("F1Icon", 0).isNull());
}

}  // namespace
