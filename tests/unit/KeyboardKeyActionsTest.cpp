#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Screens/AlertBox.h"
#include "Screens/AlertBoxWC.h"
#include "Screens/CommonFunctions.h"
#include "Screens/KeyboardGeometry.h"
#include "Screens/ModeState.h"
#include "Screens/Radar/RotatingArc2.h"
#include "Screens/SharedObjects.h"
#include "Screens/keyboard/KeyboardWC.h"
#include "tests/fakes/FakePlatform.h"

namespace {

using platform::CapsLockFlag;
using platform::ControlFlag;
using platform::FnFlag;
using platform::MediaKey;
using platform::ModifierFlags;
using platform::ShiftFlag;
using KeyEvent = fakes::FakeEventPoster::KeyEvent;

std::vector<KeyEvent> press(std::uint16_t code, ModifierFlags flags = 0) {
    return {{true, code, flags}, {false, code, flags}};
}

// The keyboard's content on the fake desktop, US layout, every layout installed.
class KeyboardKeyActionsTest : public fakes::PlatformTest {
  protected:
    KeyboardKeyActionsTest() {
        storeKeyboardBaseSize(588, 245);
        sharedCommonFunctions().settingsKBModal->layoutBtnTag = 102;
    }
    ~KeyboardKeyActionsTest() override {
        keyboard.reset();
        AlertBoxWC::closeAlertWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    KeyboardVC& open() {
        keyboard = std::make_unique<KeyboardVC>();
        return *keyboard;
    }
    KeyButton* key(const char* outlet) { return keyboard->key(outlet); }

    std::unique_ptr<KeyboardVC> keyboard;
};

struct ActionCase {
    const char* name;
    std::vector<bool*> on;  // sticky modifiers set before the click
    const char* key;
    std::vector<KeyEvent> keyEvents;
    std::vector<MediaKey> mediaKeys;
    QStringList scripts;
    std::vector<bool*> stillOn;
};

TEST_F(KeyboardKeyActionsTest, EachKeyTypesPostsOrRunsWhatItsRowSays) {
    const ActionCase cases[] = {
        {"shift, then A", {&isShiftOn}, "aKey", press(0, ShiftFlag), {}, {}, {}},
        {"caps lock stays on",
         {&isCapsLockOn, &isShiftOn},
         "zKey",
         press(6, CapsLockFlag | ShiftFlag),
         {},
         {},
         {&isCapsLockOn}},
        {"control, then C", {&isControlOn}, "cKey", press(8, ControlFlag), {}, {}, {}},
        {"a digit", {}, "fiveKey", press(23), {}, {}, {}},
        {"space", {}, "spaceKey", press(49), {}, {}, {}},
        {"delete", {}, "deleteKey", press(51), {}, {}, {}},
        {"tab", {}, "tabKey", press(48), {}, {}, {}},
        {"return", {}, "returnKey", press(36), {}, {}, {}},
        {"an arrow", {}, "upKey", press(126), {}, {}, {}},
        {"fn, then F1 types F1", {&isFnOn}, "f1Key", press(122, FnFlag), {}, {}, {}},
        {"F1 dims the screen", {}, "f1Key", {}, {MediaKey::BrightnessDown}, {}, {}},
        {"F12 turns the volume up", {}, "f12Key", {}, {MediaKey::SoundUp}, {}, {}},
        {"F8 plays", {}, "f8Key", {}, {MediaKey::Play}, {}, {}},
        {"F3 runs Mission", {}, "f3Key", {}, {}, {"Mission"}, {}},
        {"F4 runs launchpad", {}, "f4Key", {}, {}, {"launchpad"}, {}},
        {"fn, then F3 types F3", {&isFnOn}, "f3Key", press(99, FnFlag), {}, {}, {}},
        {"esc types nothing and releases",
         {&isShiftOn, &isCapsLockOn},
         "escKey",
         {},
         {},
         {},
         {&isCapsLockOn}},
        {"eject does nothing", {&isShiftOn}, "ejectKey", {}, {}, {}, {&isShiftOn}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        for (bool* flag : c.on) *flag = true;
        fake.eventPoster.keyEvents.clear();
        fake.eventPoster.mediaKeys.clear();
        fake.scriptRunner.ran.clear();
        key(c.key)->click();
        EXPECT_EQ(fake.eventPoster.keyEvents, c.keyEvents);
        EXPECT_EQ(fake.eventPoster.mediaKeys, c.mediaKeys);
        EXPECT_EQ(fake.scriptRunner.ran, c.scripts);
        for (bool* flag :
             {&isShiftOn, &isFnOn, &isCapsLockOn, &isOptionOn, &isControlOn, &isCommandOn}) {
            const bool expected =
                std::find(c.stillOn.begin(), c.stillOn.end(), flag) != c.stillOn.end();
            EXPECT_EQ(*flag, expected);
            *flag = false;
        }
    }
}

TEST_F(KeyboardKeyActionsTest, ModifierKeysToggleAndTheCaptionsFollow) {
    open();
    EXPECT_EQ(key("aKey")->title(), "a");
    key("lShiftKey")->click();
    EXPECT_TRUE(isShiftOn);
    EXPECT_EQ(key("aKey")->title(), "A");
    key("aKey")->click();
    EXPECT_FALSE(isShiftOn);
    EXPECT_EQ(key("aKey")->title(), "a");
    key("rightOptionKey")->click();
    EXPECT_TRUE(isOptionOn);
    key("optionKey")->click();
    EXPECT_FALSE(isOptionOn);
    key("fnKey")->click();
    EXPECT_EQ(key("f1Key")->title(), "F1");
    EXPECT_TRUE(fake.eventPoster.keyEvents.size() == 2) << "only the A was typed";
}

TEST_F(KeyboardKeyActionsTest, ALayoutChangeReleasesTheModifiersAndRedrawsTheCaptions) {
    open();
    key("shiftKey")->click();
    sharedCommonFunctions().settingsKBModal->layoutBtnTag = 104;
    fake.notifications.post("KeyboardLangChnage");
    EXPECT_FALSE(isShiftOn);
    EXPECT_EQ(key("aKey")->title(), "q") << "the French layout's key at the A";
    keyboard.reset();
    fake.notifications.post("KeyboardLangChnage");
}

struct LayoutCheckCase {
    const char* name;
    int tag;
    QStringList installed;
    bool alert;
};

TEST_F(KeyboardKeyActionsTest, AMissingLayoutIsReportedAndTheKeyboardStillWorks) {
    const QString us = "com.apple.keylayout.US", french = "com.apple.keylayout.French",
                  hebrew = "com.apple.keylayout.Hebrew";
    const LayoutCheckCase cases[] = {
        {"French installed", 104, {us, french}, false},
        {"French missing", 104, {us}, true},
        {"Hebrew missing", 101, {us, french}, true},
        {"no layout found: the US one is looked for", 99, {us}, false},
        {"no layout found and no US layout", 99, {french}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake.inputSources.installed = c.installed;
        fake.inputSources.enabled = {};
        fake.inputSources.selected = us;
        sharedCommonFunctions().settingsKBModal->layoutBtnTag = c.tag;
        open();
        EXPECT_EQ(alertShowing, c.alert);
        if (c.alert) {
            EXPECT_EQ(alertTitle, "Enable Keyboard!");
            EXPECT_EQ(alertMessage, "Please add keyboard layouts");
            EXPECT_TRUE(alertShowsCancel);
            EXPECT_EQ(alertType, 3);
        }
        EXPECT_TRUE(fake.inputSources.selectRequests.isEmpty()) << "the check only looks";
        EXPECT_TRUE(fake.inputSources.enableRequests.isEmpty());
        fake.eventPoster.keyEvents.clear();
        fake.eventPoster.typedCharacters.clear();
        key("aKey")->click();
        EXPECT_TRUE(!fake.eventPoster.keyEvents.empty() ||
                    !fake.eventPoster.typedCharacters.empty())
            << "the keyboard still types";
        AlertBoxWC::closeAlertWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fake.inputSources.selectRequests.clear();
        fake.inputSources.enableRequests.clear();
    }
}

TEST_F(KeyboardKeyActionsTest, ARightClickOverTheKeysReachesTheHookOnly) {
    open();
    int rightClicks = 0;
    QObject::connect(keyboard.get(), &KeyboardVC::rightMouseDown, [&] { ++rightClicks; });
    auto pressOn = [](QWidget* widget, Qt::MouseButton button) {
        const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
        QMouseEvent event(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    pressOn(key("gKey"), Qt::RightButton);
    pressOn(keyboard->keyArea(), Qt::RightButton);
    EXPECT_EQ(rightClicks, 2);
    pressOn(keyboard->keyArea(), Qt::LeftButton);
    EXPECT_EQ(rightClicks, 2);
    EXPECT_TRUE(fake.eventPoster.keyEvents.empty());
}

TEST_F(KeyboardKeyActionsTest, TheRadarBeamOverTheKeysSweepsFromTheFirstRightClick) {
    open();
    ASSERT_TRUE(keyboard->rotatingArc);
    EXPECT_FALSE(keyboard->rotatingArc->isVisibleTo(keyboard.get())) << "not while it stands";
    const double still = keyboard->rotatingArc->beam().angle();
    fake.scheduler.advanceSeconds(1);
    EXPECT_EQ(keyboard->rotatingArc->beam().angle(), still);

    const QPointF at(key("gKey")->width() / 2.0, key("gKey")->height() / 2.0);
    QMouseEvent right(QEvent::MouseButtonPress, at, key("gKey")->mapToGlobal(at), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(key("gKey"), &right);
    fake.scheduler.advanceSeconds(1);
    EXPECT_NE(keyboard->rotatingArc->beam().angle(), still);
    EXPECT_TRUE(keyboard->rotatingArc->isVisibleTo(keyboard.get()));
}

TEST_F(KeyboardKeyActionsTest, TheCloseButtonHidesTheKeyboard) {
    sharedCommonFunctions().showKeyboard();
    ASSERT_TRUE(keyboardShown);
    auto* close = keyboardWindowController->contentViewController()->key("closeKeyBoardButton");
    close->click();
    EXPECT_FALSE(keyboardShown);
}

}  // namespace
