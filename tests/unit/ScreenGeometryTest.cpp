#include <gtest/gtest.h>

#include "Screens/ScreenGeometry.h"
#include "Screens/TintedImage.h"
#include "Screens/settings/SettingWindowController.h"
#include "tests/fakes/FakePlatform.h"

namespace {

using ScreenGeometryTest = fakes::PlatformTest;

struct DockCase {
    const char* name;
    QRectF visibleFrame;  // bottom-left origin, on a 1440 x 900 screen
    int position;
    double size;
    QRectF settingsFrame;  // for a window 700 points high
};

TEST_F(ScreenGeometryTest, PanelSideAndThicknessPlaceTheSettingsWindow) {
    const DockCase cases[] = {
        {"bottom, 70 high", {0, 70, 1440, 830}, DockBottom, 70, {13, 95, 1440 - 26, 605}},
        {"left, 60 wide", {60, 0, 1380, 900}, DockLeft, 60, {70, 95, 1440 - 80, 605}},
        {"right, 50 wide", {0, 0, 1390, 900}, DockRight, 50, {10, 95, 1440 - 70, 605}},
        {"hidden", {0, 0, 1440, 900}, DockRight, 0, {10, 95, 1440 - 20, 605}},
        {"thin bottom panel", {0, 24, 1440, 876}, DockBottom, 24, {10, 95, 1440 - 20, 605}},
    };
    for (const auto& c : cases) {
        fake.display.visibleFrame = c.visibleFrame;
        EXPECT_EQ(dockPosition(), c.position) << c.name;
        EXPECT_EQ(dockSize(), c.size) << c.name;
        EXPECT_EQ(settingsWindowFrame(1440, dockPosition(), dockSize(), 700), c.settingsFrame)
            << c.name;
    }
}

TEST_F(ScreenGeometryTest, NoScreenReadsAsBottomPanelOfNoThickness) {
    fake.display.frame.reset();
    fake.display.visibleFrame.reset();
    EXPECT_EQ(dockPosition(), DockBottom);
    EXPECT_EQ(dockSize(), 0);
    EXPECT_TRUE(screenSize().isEmpty());
}

TEST_F(ScreenGeometryTest, ScreenSizeKeepsItsFirstValue) {
    EXPECT_EQ(screenSize(), QSizeF(1440, 900));
    fake.display.frame = QRectF(0, 0, 1920, 1080);
    EXPECT_EQ(screenSize(), QSizeF(1440, 900));
}

TEST(TintedImageTest, OnlyOpaquePixelsTakeTheColour) {
    QImage image(4, 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixelColor(1, 0, Qt::black);
    image.setPixelColor(2, 0, QColor(255, 255, 255, 128));
    const auto tinted = tintedImage(image, QColor(0, 55, 100));
    EXPECT_EQ(tinted.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(tinted.pixelColor(1, 0), QColor(0, 55, 100));
    EXPECT_NEAR(tinted.pixelColor(2, 0).alpha(), 128, 1);
    EXPECT_EQ(tinted.pixelColor(3, 0).alpha(), 0);
    EXPECT_EQ(tinted.size(), image.size());
}

}  // namespace
