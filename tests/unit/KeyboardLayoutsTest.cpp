#include <gtest/gtest.h>

#include "Screens/AlertBoxWC.h"
#include "Screens/CommonFunctions.h"
#include "Screens/InputSourceSelection.h"
#include "Screens/KeyboardGeometry.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "tests/fakes/FakePlatform.h"

namespace {

const QString danish = "com.apple.keylayout.Danish";
const QString us = "com.apple.keylayout.US";
const QString french = "com.apple.keylayout.French";

using KeyboardLayoutsTest = fakes::PlatformTest;

TEST_F(KeyboardLayoutsTest, SelectingPrefersEnabledSourcesAndEnablesInstalledOnes) {
    fake.inputSources.installed = {danish, us, french};
    fake.inputSources.enabled = {us};
    EXPECT_TRUE(selectInputSource(french, false));
    EXPECT_TRUE(fake.inputSources.enableRequests.isEmpty());
    EXPECT_EQ(fake.inputSources.selected, us);

    EXPECT_TRUE(selectInputSource(french, true));
    EXPECT_EQ(fake.inputSources.enableRequests, QStringList{french});
    EXPECT_EQ(fake.inputSources.selected, french);

    EXPECT_TRUE(selectInputSource(us, true));
    EXPECT_EQ(fake.inputSources.enableRequests.size(), 1);
    EXPECT_FALSE(selectInputSource("com.apple.keylayout.German", true));
    EXPECT_EQ(fake.inputSources.selected, us);
}

// An enable is no success until the desktop has done it: refused at once it gives false; failed
// later it selects nothing and tells the user.
TEST_F(KeyboardLayoutsTest, AFailedEnableIsNoSuccess) {
    fake.inputSources.installed = {us, french};
    fake.inputSources.enabled = {us};
    fake.inputSources.refusesEnable = true;
    EXPECT_FALSE(selectInputSource(french, true));
    EXPECT_EQ(fake.inputSources.selected, us);
    EXPECT_FALSE(alertShowing);

    fake.inputSources.refusesEnable = false;
    fake.inputSources.enablesAtOnce = false;
    EXPECT_TRUE(selectInputSource(french, true));
    EXPECT_EQ(fake.inputSources.selected, us);
    fake.inputSources.finishEnables(false);
    EXPECT_EQ(fake.inputSources.selected, us);
    EXPECT_TRUE(fake.inputSources.selectRequests.isEmpty());
    EXPECT_TRUE(alertShowing);
    EXPECT_EQ(alertTitle, localizedString("Enable Keyboard!"));
    AlertBoxWC::closeAlertWindows();
    alertShowing = false;

    EXPECT_TRUE(selectInputSource(french, true));
    fake.inputSources.finishEnables(true);
    EXPECT_EQ(fake.inputSources.selected, french);
    EXPECT_FALSE(alertShowing);
}

struct MatchCase {
    const char* name;
    int savedTag;
    std::optional<QString> userLayout;  // the desktop's layout at the start
    QStringList installed;
    int expectedTag;
    std::optional<QString> selected;
};

TEST_F(KeyboardLayoutsTest, MatchingTheSavedLayout) {
    const MatchCase cases[] = {
        {"saved US is installed", 102, std::nullopt, {us}, 102, us},
        {"saved none, user on French", 0, french, {danish, us, french}, 104, french},
        {"saved none, user on a layout outside the list",
         0,
         "org.xkb.layout.de",
         {danish, us},
         100,
         danish},
        {"user on French, which is gone since", 0, french, {us}, 102, us},
        {"saved tag out of range", 120, std::nullopt, {french}, 104, french},
        {"nothing installed", 0, std::nullopt, {}, 99, us},
    };
    for (const auto& c : cases) {
        fakes::FakePlatform local;
        local.inputSources.installed = c.installed;
        local.inputSources.enabled = {};
        // What another platform's record of the current layout said is no longer read.
        local.preferences.suite("com.apple.HIToolbox.plist")
            ->setValue("AppleCurrentKeyboardLayoutInputSourceID", danish);
        auto& hub = sharedCommonFunctions();
        hub.settingsKBModal->layoutBtnTag = c.savedTag;
        const int savesBefore = local.settingsStore.saveCount;
        hub.matchKeyboardLayout(c.userLayout);
        EXPECT_EQ(hub.settingsKBModal->layoutBtnTag.get(), c.expectedTag) << c.name;
        EXPECT_EQ(local.inputSources.selected, c.selected) << c.name;
        EXPECT_EQ(local.settingsStore.saveCount - savesBefore, c.savedTag == c.expectedTag ? 0 : 1)
            << c.name;
    }
}

TEST_F(KeyboardLayoutsTest, KeyboardOpensNearTheClickUnclamped) {
    EXPECT_EQ(keyboardOriginNearPoint(500, 100, 588, 245), QPointF(206, 140));
    EXPECT_EQ(keyboardOriginNearPoint(500, 265, 588, 245), QPointF(206, -20));
    EXPECT_EQ(keyboardOriginNearPoint(50, 600, 588, 245), QPointF(-244, 315));
}

TEST_F(KeyboardLayoutsTest, WindowSizeTakesEachAxisFromItsOwnZoom) {
    storeKeyboardBaseSize(588, 245);
    auto& hub = sharedCommonFunctions();
    EXPECT_EQ(hub.keyboardWindowSize(), QSizeF(588, 245));
    hub.settingsKBModal->widthZoom = 150;
    hub.settingsKBModal->heightZoom = 75;
    EXPECT_EQ(hub.keyboardWindowSize(), QSizeF(882, 183.75));
    hub.settingsKBModal->setValue("heightZoom", QVariant());
    EXPECT_EQ(hub.keyboardWindowSize(), QSizeF(882, 245));
}

struct BaseSizeCase {
    QVariant width, height;
    QSizeF stored;
};

TEST_F(KeyboardLayoutsTest, BaseSizeNormalisationOnA900PointScreen) {
    const BaseSizeCase cases[] = {
        {QVariant(), QVariant(), {588, 245}}, {0.0, 300.0, {588, 245}},
        {400.0, 300.0, {420, 175}},           {600.0, 170.0, {420, 175}},
        {1000.0, 600.0, {1008, 420}},         {700.0, 300.0, {700, 300}},
    };
    for (const auto& c : cases) {
        auto& defaults = fake.preferences.standard();
        c.width.isValid() ? defaults.setValue("keyBoardWidth", c.width)
                          : defaults.remove("keyBoardWidth");
        c.height.isValid() ? defaults.setValue("keyBoardHeight", c.height)
                           : defaults.remove("keyBoardHeight");
        normalizeKeyboardBaseSize();
        EXPECT_EQ(keyboardBaseSize(), c.stored) << c.width.toDouble() << "x" << c.height.toDouble();
    }
}

}  // namespace
