#include <QApplication>

#include <gtest/gtest.h>

#include "Applications/AppDelegate.h"
#include "Screens/AppInitializer.h"
#include "Screens/CommonFunctions.h"
#include "Screens/ModeState.h"
#include "Screens/SharedObjects.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/scanning-bars/XYMouseVC.h"
#include "platform/windows/WindowLevel.h"
#include "tests/fakes/FakePlatform.h"

namespace {

using platform::EventType;
using platform::InputEvent;

class StartUpTest : public fakes::PlatformTest {
  protected:
    ~StartUpTest() override {
        delegate.reset();
        discardSharedAppInitializer();
    }
    void launch() {
        delegate = std::make_unique<AppDelegate>();
        delegate->applicationDidFinishLaunching();
    }
    platform::PreferenceDomain& defaults() { return fake.preferences.standard(); }
    static InputEvent keyUp(QString characters, platform::ModifierFlags flags) {
        InputEvent event;
        event.type = EventType::KeyUp;
        event.charactersIgnoringModifiers = characters;
        event.modifierFlags = flags;
        return event;
    }
    static InputEvent leftClick() {
        InputEvent event;
        event.type = EventType::LeftMouseDown;
        return event;
    }
    std::unique_ptr<AppDelegate> delegate;
};

TEST_F(StartUpTest, UntrustedStartWaitsAndTheSetUpRunsOnceAfterTrust) {
    fake.accessibility.trusted = false;
    launch();
    EXPECT_EQ(fake.settingsStore.setUpName, "ROReduvudIvu");
    EXPECT_EQ(xyStatusItem, nullptr);
    EXPECT_EQ(platform::windowsTitled("Corvane Accessibility").size(), 1);  // the prompt
    delegate->applicationDidBecomeActive();
    EXPECT_EQ(xyStatusItem, nullptr);

    fake.accessibility.trusted = true;
    delegate->applicationDidBecomeActive();
    ASSERT_NE(xyStatusItem, nullptr);
    EXPECT_TRUE(xyStatusItem->isVisible());
    EXPECT_EQ(xyStatusItem->imageName(), "toolBarXYModeDeactive");
    EXPECT_TRUE(delegate->statusItem->isVisible());
    EXPECT_TRUE(toolbarPopover && toolbarPopover->isShown());
    EXPECT_EQ(fake.eventMonitors.globalMonitorsAdded, 2);
    auto* first = xyStatusItem;
    delegate->applicationDidBecomeActive();
    EXPECT_EQ(xyStatusItem, first);
    EXPECT_EQ(fake.eventMonitors.globalMonitorsAdded, 2);
}

// Trust is asked for until it is granted; the activations after that ask the desktop nothing.
TEST_F(StartUpTest, TrustOnceGrantedIsNotCheckedAtEachActivation) {
    fake.accessibility.trusted = false;
    launch();
    delegate->applicationDidBecomeActive();
    const auto untrustedChecks = fake.accessibility.trustChecks.size();
    EXPECT_GE(untrustedChecks, 2u);
    fake.accessibility.trusted = true;
    delegate->applicationDidBecomeActive();
    ASSERT_NE(xyStatusItem, nullptr);
    const auto grantedChecks = fake.accessibility.trustChecks.size();
    EXPECT_GT(grantedChecks, untrustedChecks);
    for (int i = 0; i < 5; ++i) delegate->applicationDidBecomeActive();
    EXPECT_EQ(fake.accessibility.trustChecks.size(), grantedChecks);
}

struct FirstRunCase {
    const char* locale;
    const char* language;  // first AppleLanguages entry, "" when none is written
    int languageTag;
    int layoutTag;
    const char* dictation;  // "" when none is written
};

TEST_F(StartUpTest, FirstRunTakesTheInterfaceLanguageFromTheLocale) {
    const FirstRunCase cases[] = {
        {"pt_BR", "pt", 106, 103, "pt-BR"},
        {"en_US", "en", 101, 102, "en-US"},
        {"fr_CA", "fr", 103, 104, "fr-FR"},
        {"es_ES", "es", 102, 102, "es-ES"},
        {"he_IL", "he", 104, 102, ""},
        {"da_DK", "da", 100, 100, ""},
        {"it_IT", "it", 105, 102, "it-IT"},
        {"de_DE", "", 101, 102, ""},
        {"_", "", 101, 102, ""},
    };
    for (const auto& c : cases) {
        fakes::FakePlatform local;
        local.preferences.suite(platform::Preferences::globalDomain)
            ->setValue("AppleLocale", c.locale);
        AppDelegate app;
        app.applicationDidFinishLaunching();
        auto& hub = sharedCommonFunctions();
        const auto languages = local.preferences.standard().value("AppleLanguages").toStringList();
        EXPECT_EQ(languages.value(0), c.language) << c.locale;
        EXPECT_EQ(hub.generalKBModel->languageBtnTag.get(), c.languageTag) << c.locale;
        EXPECT_EQ(hub.settingsKBModal->layoutBtnTag.get(), c.layoutTag) << c.locale;
        const auto dictation =
            local.preferences.suite("com.apple.speech.recognition.AppleSpeechRecognition.prefs")
                ->value("DictationIMLocaleIdentifier")
                .toString();
        EXPECT_EQ(dictation, c.dictation) << c.locale;
        EXPECT_EQ(
            local.preferences.suite("com.apple.assistant")->value("Session Language").toString(),
            c.dictation)
            << c.locale;
        EXPECT_TRUE(local.preferences.standard().value("isAppLanguageSetUpComplete").toBool());
        discardSharedAppInitializer();
    }
}

TEST_F(StartUpTest, SecondLaunchLeavesTheLanguageAlone) {
    defaults().setValue("isAppLanguageSetUpComplete", true);
    fake.preferences.suite(platform::Preferences::globalDomain)->setValue("AppleLocale", "fr_FR");
    launch();
    EXPECT_FALSE(defaults().value("AppleLanguages").isValid());
    EXPECT_EQ(sharedCommonFunctions().generalKBModel->languageBtnTag.get(), 101);
    EXPECT_EQ(fake.inputSources.selected, "com.apple.keylayout.US");
}

TEST_F(StartUpTest, ControlOrFnWithWStopsThePointerMode) {
    launch();
    struct Case {
        QString characters;
        platform::ModifierFlags flags;
        bool stops;
    };
    const Case cases[] = {
        {"w", platform::ControlFlag, true},
        {"W", platform::ControlFlag | platform::ShiftFlag, true},
        {"w", platform::FnFlag, true},
        {"w", platform::OptionFlag, false},
        {"w", 0, false},
        {"q", platform::ControlFlag, false},
    };
    for (const auto& c : cases) {
        radarModeOn = true;
        fake.eventMonitors.emitGlobal(keyUp(c.characters, c.flags));
        EXPECT_EQ(!radarModeOn, c.stops) << c.characters.toStdString() << " " << c.flags;
    }
}

TEST_F(StartUpTest, ControlWIsTakenOnlyWhileAPointerModeRuns) {
    launch();
    fake.scheduler.advanceSeconds(AppInitializer::stopKeyCheckInterval);
    EXPECT_EQ(fake.keyGrabs.held(), 0);
    xyModeOn = true;
    fake.scheduler.advanceSeconds(AppInitializer::stopKeyCheckInterval);
    ASSERT_EQ(fake.keyGrabs.held(), 1);
    EXPECT_EQ(fake.keyGrabs.grabs.back().keyCode, AppInitializer::wKeyCode);
    EXPECT_EQ(fake.keyGrabs.grabs.back().flags, platform::ControlFlag);
    fake.scheduler.advanceSeconds(1);
    EXPECT_EQ(fake.keyGrabs.grabs.size(), 1u);
    xyModeOn = false;
    fake.scheduler.advanceSeconds(AppInitializer::stopKeyCheckInterval);
    EXPECT_EQ(fake.keyGrabs.held(), 0);
}

TEST_F(StartUpTest, AutomaticKeyboardOpensOverTextFieldsAndClosesElsewhere) {
    launch();
    auto& hub = sharedCommonFunctions();
    auto field = fakes::FakeElement::make("AXTextField");
    field->parentElement = fakes::FakeElement::make("AXApplication", "Editor");
    auto button = fakes::FakeElement::make("AXButton");
    button->parentElement = field->parentElement;
    fake.eventPoster.pointer = QPointF(300, 200);

    hub.settingsKBModal->autoKeyboard = 0;
    fake.accessibility.elementUnderPoint = field;
    fake.eventMonitors.emitGlobal(leftClick());
    EXPECT_FALSE(keyboardShown);
    EXPECT_EQ(autoKeyboardClickCount, 0);

    hub.settingsKBModal->autoKeyboard = 1;
    fake.eventMonitors.emitGlobal(leftClick());
    EXPECT_TRUE(keyboardShown);
    EXPECT_EQ(autoKeyboardAnchor, QPointF(300, 700));  // bottom-left coordinates
    fake.eventMonitors.emitGlobal(leftClick());        // the same field again: nothing new
    EXPECT_EQ(fake.accessibility.pointsAsked.size(), 2);

    fake.accessibility.elementUnderPoint = button;
    fake.eventMonitors.emitGlobal(leftClick());
    EXPECT_FALSE(keyboardShown);
}

TEST_F(StartUpTest, AutomaticKeyboardAsksForAccessibilityOnTheSecondPressWhenMissing) {
    launch();
    sharedCommonFunctions().settingsKBModal->autoKeyboard = 1;
    fake.accessibility.trusted = false;
    fake.eventMonitors.emitGlobal(leftClick());
    EXPECT_EQ(platform::windowsTitled("Corvane Accessibility").size(), 0);
    fake.eventMonitors.emitGlobal(leftClick());
    EXPECT_EQ(platform::windowsTitled("Corvane Accessibility").size(), 1);
}

TEST_F(StartUpTest, StatusIconsFollowTheirVisibilityFlagsAndTheModesState) {
    launch();
    auto& general = *sharedCommonFunctions().generalKBModel;
    general.radarToolbar = false;
    general.speechToolbar = true;
    speechOverOn = true;
    fake.notifications.post("radarModeToolbar");
    fake.notifications.post("speechToolbar");
    EXPECT_FALSE(radarStatusItem->isVisible());
    EXPECT_TRUE(xyStatusItem->isVisible());
    EXPECT_EQ(speechStatusItem->imageName(), "toolBarSpeechActive");
    general.radarToolbar = true;
    fake.notifications.post("radarModeToolbar");
    EXPECT_TRUE(radarStatusItem->isVisible());
    EXPECT_EQ(radarStatusItem->imageName(), "toolBarRadarModeDeactive");
}

TEST_F(StartUpTest, StartUpRestoresTheSavedModeAndTheKeyboardSize) {
    fake.settingsStore.create("GeneralModel");
    auto general = fake.settingsStore.records["GeneralModel"].front();
    general->setValue("mouseBtnTag", 203);
    fake.preferences.standard().setValue("keyBoardWidth", 1000.0);
    launch();
    fake.scheduler.runDue();
    EXPECT_TRUE(radarModeOn);
    EXPECT_EQ(fake.preferences.standard().value("keyBoardWidth").toDouble(), 588);
    EXPECT_EQ(fake.preferences.standard().value("keyBoardHeight").toDouble(), 245);
}

TEST_F(StartUpTest, QuitTurnsSpeechOverOffAndRestoresTheUsersLayout) {
    fake.inputSources.selected = "com.apple.keylayout.French";
    fake.inputSources.enabled << "com.apple.keylayout.French";
    launch();
    EXPECT_EQ(fake.inputSources.selected, "com.apple.keylayout.US");
    speechOverOn = true;
    fake.screenReader.enabled = true;
    EXPECT_TRUE(delegate->applicationShouldTerminate());
    EXPECT_FALSE(speechOverOn);
    EXPECT_EQ(fake.screenReader.enabled, false);
    EXPECT_EQ(fake.inputSources.selected, "com.apple.keylayout.French");
}

TEST_F(StartUpTest, ScreenLockHidesTheKeyboardAndRefusesIt) {
    launch();
    auto& hub = sharedCommonFunctions();
    hub.showKeyboard();
    fake.notifications.post("com.apple.screenIsLocked");
    EXPECT_FALSE(keyboardShown);
    hub.showKeyboard();
    EXPECT_FALSE(keyboardShown);
    fake.notifications.post("com.apple.screenIsUnlocked");
    hub.showKeyboard();
    EXPECT_TRUE(keyboardShown);
}

}  // namespace
