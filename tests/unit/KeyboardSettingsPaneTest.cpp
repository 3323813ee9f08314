#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "Screens/AlertBox.h"
#include "Screens/CommonFunctions.h"
#include "Screens/ModeState.h"
#include "Screens/ThemeColors.h"
#include "Screens/settings/KeyboardSettingVC.h"
#include "Screens/settings/PaneControls.h"
#include "model/SettingsKeyboardModal.h"
#include "tests/unit/SqlitePaneStore.h"

namespace {

class KeyboardSettingsPaneTest : public SqlitePaneStore {
  protected:
    KeyboardSettingsPaneTest() {
        for (const char* name : {"keyboardSizeFromSettings", "KeyboardLangChnage"})
            tokens.push_back(platform::notifications().addObserver(
                name, [this, name](auto&) { posted.push_back(name); }));
    }
    ~KeyboardSettingsPaneTest() override {
        AlertBox::restoreDefaultSettings = nullptr;
        discardSharedCommonFunctions();
    }
    std::unique_ptr<KeyboardSettingVC> shownPane(int width, int height) {
        store->deleteAll(SettingsKeyboardModal::entityName);
        auto record = platform::create<SettingsKeyboardModal>(*store);
        record->widthZoom = width;
        record->heightZoom = height;
        store->save();
        auto vc = std::make_unique<KeyboardSettingVC>();
        vc->show();
        vc->switchSettingsPane(KeyboardSettingVC::Keyboard);
        posted.clear();
        return vc;
    }
    std::vector<platform::ObserverToken> tokens;
    std::vector<std::string> posted;
};

TEST_F(KeyboardSettingsPaneTest, ZoomCountersStepByFiveWithin75And150) {
    struct Case {
        const char* name;
        int tag;
        int width, height;
        int expectedWidth, expectedHeight;
        const char* printed;
        bool downShown, upShown;  // of the pressed counter
    };
    const Case cases[] = {
        {"width at the top stays", 211, 150, 100, 150, 100, "", true, false},
        {"width up to the top", 211, 145, 100, 150, 100, "widthCount== 150\n", true, false},
        {"width down", 210, 100, 100, 95, 100, "widthCount== 95\n", true, true},
        {"height down to the bottom", 212, 100, 80, 100, 75, "heightCount== 75\n", false, true},
        {"height at the bottom stays", 212, 100, 75, 100, 75, "", false, true},
        {"height up", 213, 100, 75, 100, 80, "heightCount== 80\n", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto vc = shownPane(c.width, c.height);
        std::ostringstream out;
        auto* old = std::cout.rdbuf(out.rdbuf());
        findControl<PaneButton>(vc.get(), c.tag)->click();
        std::cout.rdbuf(old);
        EXPECT_EQ(out.str(), c.printed);
        const auto record = stored<SettingsKeyboardModal>();
        EXPECT_EQ(record->widthZoom, c.expectedWidth);
        EXPECT_EQ(record->heightZoom, c.expectedHeight);
        const int down = c.tag & ~1;
        EXPECT_EQ(findControl<QLabel>(vc.get(), down)->text(),
                  QString::number(c.tag < 212 ? c.expectedWidth : c.expectedHeight));
        EXPECT_EQ(findControl<PaneButton>(vc.get(), down)->isVisible(), c.downShown);
        EXPECT_EQ(findControl<PaneButton>(vc.get(), down + 1)->isVisible(), c.upShown);
        EXPECT_EQ(posted, std::vector<std::string>{"keyboardSizeFromSettings"});
    }
}

TEST_F(KeyboardSettingsPaneTest, ALayoutButtonStoresTheLayoutAndIsTheOnlyOneHighlighted) {
    auto vc = shownPane(100, 100);
    findControl<PaneButton>(vc.get(), 104)->click();
    EXPECT_EQ(stored<SettingsKeyboardModal>()->layoutBtnTag, 104);
    for (int tag = 100; tag <= 104; ++tag)
        EXPECT_EQ(findControl<PaneButton>(vc.get(), tag)->layer.background,
                  tag == 104 ? themeBlueColor() : selectedBackgroundColor())
            << tag;
    EXPECT_EQ(posted, std::vector<std::string>{"KeyboardLangChnage"});
}

TEST_F(KeyboardSettingsPaneTest, AnUnavailableLayoutAsksForItAndChangesNothing) {
    fake.inputSources.installed.removeAll("com.apple.keylayout.French");
    auto vc = shownPane(100, 100);
    const int before = stored<SettingsKeyboardModal>()->layoutBtnTag;
    vc->selectKeyboardLayout(104);
    EXPECT_EQ(alertTitle, "Enable Keyboard!");
    EXPECT_EQ(alertType, 3);
    EXPECT_EQ(stored<SettingsKeyboardModal>()->layoutBtnTag, before);
    EXPECT_EQ(findControl<PaneButton>(vc.get(), 104)->layer.background, selectedBackgroundColor());
    EXPECT_TRUE(posted.empty());
    EXPECT_TRUE(fake.inputSources.selectRequests.isEmpty());
}

TEST_F(KeyboardSettingsPaneTest, TheAutomaticKeyboardBoxStoresItsStateAndTheFlag) {
    auto vc = shownPane(100, 100);
    for (bool on : {true, false}) {
        vc->autoKeyboardCheckBox->click();
        EXPECT_EQ(vc->autoKeyboardCheckBox->isChecked(), on);
        EXPECT_EQ(stored<SettingsKeyboardModal>()->autoKeyboard, on ? 1 : 0);
        EXPECT_EQ(autoKeyboardOn, on);
    }
}

TEST_F(KeyboardSettingsPaneTest, ARestoreShowsTheNewRecordAtOnce) {
    auto vc = shownPane(145, 80);
    vc->autoKeyboardCheckBox->click();
    store->deleteAll(SettingsKeyboardModal::entityName);
    const auto fresh = platform::create<SettingsKeyboardModal>(*store);
    store->save();
    platform::notifications().post("keyBoardSettingDefaultValue");
    EXPECT_EQ(vc->settingsKBModal, fresh);
    EXPECT_EQ(vc->widthText->text(), QString::number(fresh->widthZoom));
    EXPECT_EQ(vc->heightText->text(), QString::number(fresh->heightZoom));
    EXPECT_EQ(vc->autoKeyboardCheckBox->isChecked(), fresh->autoKeyboard != 0);
    EXPECT_EQ(findControl<PaneButton>(vc.get(), fresh->layoutBtnTag)->layer.background,
              themeBlueColor());
}

}  // namespace
