#include <QFontInfo>
#include <QWidget>

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "Screens/L102Language.h"
#include "Screens/L102Localizer.h"
#include "Screens/ModeState.h"
#include "Screens/keyboard/StickyModifiers.h"
#include "tests/fakes/FakePlatform.h"

namespace {

using Modifier = StickyModifiers::Modifier;

const QColor on(Qt::red);
const QColor off(Qt::darkGray);

// A panel with every key whose caption changes.
struct Panel {
    Panel() {
        auto key = [this] { return new KeyButton(&widget); };
        for (auto& outlet : keys.functionKeys) outlet = key();
        for (auto& outlet : keys.numberRow) outlet = key();
        for (auto& outlet : keys.letters) outlet = key();
        for (auto outlet :
             {&KeyOutlets::returnKey, &KeyOutlets::escKey, &KeyOutlets::spaceKey,
              &KeyOutlets::leftKey, &KeyOutlets::rightKey, &KeyOutlets::upKey, &KeyOutlets::downKey,
              &KeyOutlets::tabKey, &KeyOutlets::deleteKey, &KeyOutlets::capsKey, &KeyOutlets::fnKey,
              &KeyOutlets::contolKey, &KeyOutlets::shiftKey, &KeyOutlets::lShiftKey,
              &KeyOutlets::optionKey, &KeyOutlets::rightOptionKey, &KeyOutlets::commandKey,
              &KeyOutlets::rightCommandKey})
            keys.*outlet = key();
    }
    QWidget widget;
    KeyOutlets keys;
};

QColor captionColor(const KeyButton* key) {
    return key->titleStyle() ? key->titleStyle()->color : QColor();
}

class StickyModifiersTest : public fakes::PlatformTest {
  protected:
    StickyModifiersTest() { settings->layoutBtnTag = 102; }

    QString letter(const char* name) const {
        return keys().letters[indexOf(letterKeyNames, name)]->title();
    }
    QString numberKey(const char* name) const {
        return keys().numberRow[indexOf(numberRowKeyNames, name)]->title();
    }
    template <std::size_t count>
    static std::size_t indexOf(const std::array<const char*, count>& names, std::string_view key) {
        return std::find(names.begin(), names.end(), key) - names.begin();
    }
    const KeyOutlets& keys() const { return modifiers.keys(); }

    Panel panel;
    std::shared_ptr<SettingsKeyboardModal> settings = std::make_shared<SettingsKeyboardModal>();
    StickyModifiers modifiers{panel.keys, settings};
};

TEST_F(StickyModifiersTest, ShiftClickedTwiceIsOffAgainWithoutAKeyEvent) {
    modifiers.refreshKeyTitles();
    modifiers.toggle(Modifier::Shift);
    EXPECT_TRUE(isShiftOn);
    EXPECT_EQ(letter("aKey"), "A");
    EXPECT_EQ(captionColor(keys().shiftKey), on);
    EXPECT_EQ(captionColor(keys().lShiftKey), on);
    modifiers.toggle(Modifier::Shift);
    EXPECT_FALSE(isShiftOn);
    EXPECT_EQ(letter("aKey"), "a");
    EXPECT_EQ(captionColor(keys().lShiftKey), off);
    EXPECT_TRUE(fake.eventPoster.keyEvents.empty());
}

TEST_F(StickyModifiersTest, ReleaseClearsTheOneShotModifiersAndKeepsCapsLock) {
    for (auto modifier : {Modifier::CapsLock, Modifier::Shift, Modifier::Fn, Modifier::Control,
                          Modifier::Option, Modifier::Command})
        modifiers.toggle(modifier);
    EXPECT_EQ(letter("aKey"), "a") << "command shows the plain letters";
    modifiers.resetOneShotModifiers();
    EXPECT_TRUE(isCapsLockOn);
    for (bool flag : {isShiftOn, isFnOn, isControlOn, isOptionOn, isCommandOn}) EXPECT_FALSE(flag);
    EXPECT_EQ(captionColor(keys().capsKey), on);
    for (const KeyButton* key :
         {keys().shiftKey, keys().lShiftKey, keys().fnKey, keys().contolKey, keys().optionKey,
          keys().rightOptionKey, keys().commandKey, keys().rightCommandKey})
        EXPECT_EQ(captionColor(key), off) << key->title().toStdString();
    EXPECT_EQ(letter("aKey"), "A");
    EXPECT_EQ(numberKey("oneKey"), "1");
}

TEST_F(StickyModifiersTest, ModifierKeysCarryTheirCaptionsInTheCaptionFont) {
    const std::pair<QPointer<KeyButton> KeyOutlets::*, const char*> captions[] = {
        {&KeyOutlets::capsKey, "⇪"},         {&KeyOutlets::fnKey, "fn"},
        {&KeyOutlets::contolKey, "⌃"},       {&KeyOutlets::shiftKey, "⇧"},
        {&KeyOutlets::lShiftKey, "⇧"},       {&KeyOutlets::optionKey, "⌥"},
        {&KeyOutlets::rightOptionKey, "⌥"},  {&KeyOutlets::commandKey, "⌘"},
        {&KeyOutlets::rightCommandKey, "⌘"},
    };
    for (auto [outlet, caption] : captions) {
        const KeyButton* key = keys().*outlet;
        EXPECT_EQ(key->title(), QString::fromUtf8(caption));
        ASSERT_TRUE(key->titleStyle().has_value());
        EXPECT_EQ(QFontInfo(key->titleStyle()->font).family(), "PT Sans Caption");
        EXPECT_EQ(key->titleStyle()->font.pointSizeF(), 13);
    }
}

// The flags outlive the panel: a new one shows caps lock as it stands, not as first drawn.
TEST_F(StickyModifiersTest, NewPanelDrawsCapsLockThatIsAlreadyOn) {
    isCapsLockOn = true;
    Panel second;
    StickyModifiers secondModifiers(second.keys, settings);
    EXPECT_EQ(captionColor(second.keys.capsKey), on);
    EXPECT_EQ(captionColor(second.keys.shiftKey), off);
    secondModifiers.resetOneShotModifiers();
    EXPECT_EQ(second.keys.letters[0]->title(), "Q");
}

TEST_F(StickyModifiersTest, LayoutChangeRedrawsWithTheNewTablesAndKeepsCapsLock) {
    modifiers.toggle(Modifier::CapsLock);
    modifiers.toggle(Modifier::Shift);
    settings->layoutBtnTag = 104;
    modifiers.resetOneShotModifiers();
    EXPECT_TRUE(isCapsLockOn);
    EXPECT_EQ(letter("qKey"), "A");
    EXPECT_EQ(letter("mKey"), ",");
    EXPECT_EQ(numberKey("oneKey"), "&");
    EXPECT_EQ(numberKey("twoKey"), "É");
    settings->layoutBtnTag = 99;
    modifiers.resetOneShotModifiers();
    EXPECT_EQ(letter("qKey"), "Q");
    EXPECT_EQ(numberKey("graveKey"), "`");
}

TEST_F(StickyModifiersTest, FnSwitchesTheFunctionRowBetweenTitlesAndLocalisedIcons) {
    L102Localizer::exchangeLocalizationMethods();
    L102Language::setLanguage("fr");
    modifiers.refreshKeyTitles();
    const KeyButton* f1 = keys().functionKeys[0];
    const KeyButton* f12 = keys().functionKeys[11];
    EXPECT_EQ(f1->title(), "");
    EXPECT_FALSE(f1->image().isNull());
    EXPECT_EQ(f1->accessibleDescription(), "Diminuer la luminosité");
    EXPECT_EQ(f12->accessibleDescription(), "Monter le volume");
    EXPECT_EQ(keys().escKey->accessibleName(), "échap");
    EXPECT_EQ(keys().returnKey->accessibleName(), "entrée");
    EXPECT_EQ(keys().deleteKey->accessibleName(), "effacer");

    modifiers.toggle(Modifier::Fn);
    for (std::size_t index = 0; index < keys().functionKeys.size(); ++index) {
        EXPECT_EQ(keys().functionKeys[index]->title(), QString("F%1").arg(index + 1));
        EXPECT_TRUE(keys().functionKeys[index]->image().isNull());
    }
    EXPECT_EQ(f1->accessibleDescription(), "Diminuer la luminosité") << "titles keep the help";
    EXPECT_EQ(numberKey("oneKey"), "1") << "fn alone leaves the number row plain";
    L102Language::setLanguage("en");
}

TEST_F(StickyModifiersTest, CapsLockAndOptionPickTheNumberRowByFn) {
    modifiers.toggle(Modifier::CapsLock);
    modifiers.toggle(Modifier::Option);
    EXPECT_EQ(numberKey("twoKey"), "2");
    EXPECT_EQ(letter("sKey"), "SS");
    modifiers.toggle(Modifier::Fn);
    EXPECT_EQ(numberKey("twoKey"), "€");
    EXPECT_EQ(letter("sKey"), "Í");
}

TEST_F(StickyModifiersTest, KeysThePanelLacksAreSkipped) {
    delete panel.keys.letters[0].data();
    delete panel.keys.lShiftKey.data();
    modifiers.toggle(Modifier::Shift);
    modifiers.resetOneShotModifiers();
    EXPECT_EQ(letter("wKey"), "w");
}

TEST_F(StickyModifiersTest, DiagnosticsNameTheTablesNeverACaption) {
    settings->layoutBtnTag = 104;
    std::ostringstream captured;
    auto* previous = std::cout.rdbuf(captured.rdbuf());
    modifiers.toggle(Modifier::Shift);
    std::cout.rdbuf(previous);
    EXPECT_EQ(captured.str(),
              "Key captions: layout 104, function row icons, number row Shift, letters Shift\n");
}

}  // namespace
