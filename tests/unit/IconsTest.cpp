#include <QSet>

#include <gtest/gtest.h>

#include <utility>

#include "Screens/Icons.h"

namespace {

// The names the toolbar buttons and the status area ask for.
const QStringList toolbarNames{"handsFreeMode", "xyMode",  "radarMode", "microphone", "speechOver",
                               "keyboard",      "setting", "help",      "close"};
const std::pair<const char*, const char*> statusPairs[] = {
    {"toolBarXYModeActive", "toolBarXYModeDeactive"},
    {"toolBarRadarModeActive", "toolBarRadarModeDeactive"},
    {"toolBarHandFreeModeActive", "toolBarHandFreeModeDeactive"},
    {"toolBarVoiceActive", "toolBarVoiceDeactive"},
    {"toolBarSpeechActive", "toolBarSpeechDeactive"},
    {"toolBarKeyboardActive", "toolBarKeyboardDeactive"},
};

struct AlphaCounts {
    int transparent = 0;
    int opaque = 0;
    bool opaqueOnEdge = false;
};

AlphaCounts alphaCounts(const QImage& image) {
    AlphaCounts counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            counts.transparent += alpha == 0;
            counts.opaque += alpha == 255;
            const bool edge = x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
            counts.opaqueOnEdge |= edge && alpha == 255;
        }
    return counts;
}

TEST(IconsTest, EveryNameCallersUseIsKnownOnce) {
    QStringList expected = toolbarNames;
    expected << "StatusBarButtonImage";
    for (auto [on, off] : statusPairs) expected << on << off;
    const QStringList names = iconNames();
    for (const auto& name : expected) EXPECT_TRUE(names.contains(name)) << name.toStdString();
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
}

TEST(IconsTest, EveryIconIsASquareShapeOnTransparencyAtEverySize) {
    for (const QString& name : iconNames())
        for (int size : {22, 48, 64}) {
            SCOPED_TRACE(name.toStdString() + " at " + std::to_string(size));
            const QImage image = iconNamed(name, size);
            ASSERT_FALSE(image.isNull());
            EXPECT_EQ(image.size(), QSize(size, size));
            EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
            const AlphaCounts counts = alphaCounts(image);
            EXPECT_GT(counts.transparent, 0);
            EXPECT_GT(counts.opaque, size);  // more than a stray line of pixels
            EXPECT_FALSE(counts.opaqueOnEdge) << "drawing cut off at the border";
        }
    EXPECT_EQ(iconNamed("help").size(), QSize(64, 64));
}

TEST(IconsTest, ToolbarIconsCarryOnlyTheirShapeForTinting) {
    for (const QString& name : toolbarNames) {
        const QImage image = iconNamed(name, 48);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixel(x, y) & 0x00ffffff, 0u) << name.toStdString();
    }
}

TEST(IconsTest, ActiveAndInactiveFormsDifferByFillNotOnlyColour) {
    for (auto [on, off] : statusPairs) {
        SCOPED_TRACE(on);
        const QImage active = iconNamed(on, 22), inactive = iconNamed(off, 22);
        ASSERT_FALSE(active.isNull());
        ASSERT_FALSE(inactive.isNull());
        EXPECT_NE(active, inactive);
        EXPECT_GT(alphaCounts(active).opaque, 2 * alphaCounts(inactive).opaque);
    }
}

TEST(IconsTest, NoTwoNamesShareAPicture) {
    const QStringList names = iconNames();
    for (int i = 0; i < names.size(); ++i)
        for (int j = i + 1; j < names.size(); ++j)
            EXPECT_NE(iconNamed(names[i]), iconNamed(names[j]))
                << names[i].toStdString() << " " << names[j].toStdString();
}

TEST(IconsTest, UnknownNamesAndEmptySizesGiveNullImages) {
    for (const char* name : {"", "toolBarXYMode", "HELP", "toolbarVoiceActive", "help "})
        EXPECT_TRUE(iconNamed(name).isNull()) << name;
    for (int size : {0, -22}) EXPECT_TRUE(iconNamed("help", size).isNull()) << size;
}

}  // namespace
