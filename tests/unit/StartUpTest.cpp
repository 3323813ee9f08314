#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <algorithm>

#include "Applications/AppDelegate.h"
#include "Screens/AlertBox.h"
#include "Screens/AppInitializer.h"
#include "Screens/CommonFunctions.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/SharedObjects.h"
#include "Screens/ViewController.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/scanning-bars/XYMouseVC.h"
#include "platform/status/Popover.h"
#include "platform/status/StatusArea.h"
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
    static InputEvent key(EventType type, QString characters, platform::ModifierFlags flags) {
        InputEvent event;
        event.type = type;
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
    const int monitors = fake.eventMonitors.globalMonitorsAdded;
    EXPECT_GT(monitors, 0);
    auto* first = xyStatusItem;
    delegate->applicationDidBecomeActive();
    EXPECT_EQ(xyStatusItem, first);
    EXPECT_EQ(fake.eventMonitors.globalMonitorsAdded, monitors);

    // Access found missing later, then granted again: the prompt comes and goes, the set-up
    // does not run again.
    sharedCommonFunctions().settingsKBModal->autoKeyboard = 1;
    fake.accessibility.trusted = false;
    fake.eventMonitors.emitGlobal(leftClick());
    fake.eventMonitors.emitGlobal(leftClick());
    delegate->applicationDidBecomeActive();
    EXPECT_EQ(platform::windowsTitled("Corvane Accessibility").size(), 1);
    fake.accessibility.trusted = true;
    delegate->applicationDidBecomeActive();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(platform::windowsTitled("Corvane Accessibility").size(), 0);
    EXPECT_EQ(xyStatusItem, first);
    EXPECT_EQ(fake.eventMonitors.globalMonitorsAdded, monitors);
}

// With the desktop's accessibility support off where the session lets the program turn it on,
// no prompt waits for a press: the program turns it on, starts the saved mode and says so in an
// alert that the mode can close.
TEST_F(StartUpTest, AccessibilityOffIsTurnedOnWithoutAPromptAndTheUserIsTold) {
    fake.settingsStore.create("GeneralModel");
    fake.settingsStore.records["GeneralModel"].front()->setValue("mouseBtnTag", 203);
    fake.accessibility.trusted = false;
    fake.accessibility.turnsOnWhenAsked = true;
    launch();
    fake.scheduler.runDue();
    EXPECT_EQ(platform::windowsTitled("Corvane Accessibility").size(), 0) << "no prompt";
    EXPECT_NE(std::find(fake.accessibility.trustChecks.begin(),
                        fake.accessibility.trustChecks.end(), true),
              fake.accessibility.trustChecks.end());
    ASSERT_NE(xyStatusItem, nullptr);
    EXPECT_TRUE(radarModeOn) << "the saved mode runs";
    EXPECT_TRUE(alertShowing);
    EXPECT_NE(alertMessage.indexOf("turned on the desktop's accessibility support"), -1);
}

TEST_F(StartUpTest, WithoutAStatusAreaTheUserIsToldAndTheToolbarStaysUntilOneComes) {
    fake.statusArea.available = false;
    testing::internal::CaptureStderr();
    launch();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("No status area was found"), std::string::npos) << errors;
    EXPECT_TRUE(alertShowing);
    EXPECT_NE(alertMessage.indexOf("No status area was found"), -1);
    ASSERT_TRUE(toolbarPopover && toolbarPopover->isShown());

    // The toolbar is the only way in: nothing closes it.
    closeToolbarPopover();
    fake.eventMonitors.emitGlobal(leftClick());
    EXPECT_TRUE(toolbarPopover->isShown());

    fake.statusArea.available = true;
    fake.notifications.post(platform::StatusArea::availabilityChangedNotification);
    closeToolbarPopover();
    EXPECT_FALSE(toolbarPopover->isShown()) << "with a status area the program closes it";

    // The host goes again: the toolbar comes back and stays.
    fake.statusArea.available = false;
    fake.notifications.post(platform::StatusArea::availabilityChangedNotification);
    EXPECT_TRUE(toolbarPopover->isShown());
    closeToolbarPopover();
    EXPECT_TRUE(toolbarPopover->isShown());
}

TEST_F(StartUpTest, WithAStatusAreaNothingIsToldAndTheToolbarStaysUntilTheIconClosesIt) {
    launch();
    EXPECT_FALSE(alertShowing);
    ASSERT_TRUE(toolbarPopover && toolbarPopover->isShown());
    fake.eventMonitors.emitGlobal(leftClick());
    EXPECT_TRUE(toolbarPopover->isShown());
    delegate->togglePopover();
    EXPECT_FALSE(toolbarPopover->isShown());
    delegate->togglePopover();
    EXPECT_TRUE(toolbarPopover->isShown());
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
        // The toolbar on screen names its buttons in the language applied.
        ASSERT_TRUE(toolbarPopover && toolbarPopover->isShown()) << c.locale;
        const auto* toolbar =
            qobject_cast<ViewController*>(toolbarPopover->contentViewController());
        ASSERT_NE(toolbar, nullptr);
        EXPECT_EQ(toolbar->settingBtn->accessibleName(), localizedString("Setting")) << c.locale;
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
    fake.keyGrabs.refused = true;  // the monitors alone watch the key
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
        fake.eventMonitors.emitGlobal(key(EventType::KeyDown, c.characters, c.flags));
        EXPECT_EQ(!radarModeOn, c.stops) << c.characters.toStdString() << " " << c.flags;
        fake.eventMonitors.emitGlobal(key(EventType::KeyUp, c.characters, 0));
    }
}

TEST_F(StartUpTest, ControlWStopsOnceOnThePressOfWWhereverTheKeysGo) {
    launch();
    auto& hub = sharedCommonFunctions();
    int stops = 0;
    hub.completionHandler = [&stops, modeSwitch = hub.completionHandler](
                                bool on, VoiceCommandEnum command, bool group) {
        if (command == VoiceCommandEnum::STOPMODE) ++stops;
        modeSwitch(on, command, group);
    };
    const auto control = platform::ControlFlag;
    // Control let go before W, as `xdotool key ctrl+w` does; the held W repeats.
    const InputEvent releaseControlFirst[] = {
        key(EventType::KeyDown, "", 0),        key(EventType::KeyDown, "w", control),
        key(EventType::KeyDown, "w", control), key(EventType::KeyUp, "", control),
        key(EventType::KeyUp, "w", 0),
    };
    for (const auto& event : releaseControlFirst) fake.eventMonitors.emitGlobal(event);
    EXPECT_EQ(stops, 1);
    for (const auto& event : releaseControlFirst) fake.eventMonitors.emitGlobal(event);
    EXPECT_EQ(stops, 2) << "the next Control-W stops again";

    // Into the toolbar itself: the program's own windows reach the stop key only through the
    // local monitor.
    auto* toolbar = toolbarPopover->contentViewController();
    ASSERT_NE(toolbar, nullptr);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_W, Qt::ControlModifier, "\x17");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_W, Qt::ControlModifier, "\x17");
    QApplication::sendEvent(toolbar, &press);
    fake.eventMonitors.emitLocal(key(EventType::KeyDown, "w", control));
    QApplication::sendEvent(toolbar, &release);
    fake.eventMonitors.emitLocal(key(EventType::KeyUp, "w", control));
    EXPECT_EQ(stops, 3);
}

TEST_F(StartUpTest, WhileControlWIsTakenItsGrabAloneStopsTheMode) {
    launch();
    radarModeOn = true;
    ASSERT_EQ(fake.keyGrabs.held(), 1);
    // The monitors see the same press the grab reports: it stops the mode once.
    fake.eventMonitors.emitGlobal(key(EventType::KeyDown, "w", platform::ControlFlag));
    fake.eventMonitors.emitLocal(key(EventType::KeyDown, "w", platform::ControlFlag));
    EXPECT_TRUE(radarModeOn);
    fake.keyGrabs.grabs.back().pressed();
    EXPECT_FALSE(radarModeOn);
    EXPECT_EQ(fake.keyGrabs.held(), 0);
}

TEST_F(StartUpTest, ControlWIsTakenExactlyWhileAPointerModeRunsAndTheIdleProgramSleeps) {
    launch();
    fake.scheduler.advanceSeconds(5);  // the click ring's window comes 3 s after the start
    EXPECT_EQ(fake.scheduler.pendingCount(), 0u) << "the idle program wakes up by itself";
    EXPECT_EQ(fake.keyGrabs.held(), 0);
    xyModeOn = true;
    ASSERT_EQ(fake.keyGrabs.held(), 1);
    EXPECT_EQ(fake.keyGrabs.grabs.back().keyCode, AppInitializer::wKeyCode);
    EXPECT_EQ(fake.keyGrabs.grabs.back().flags, platform::ControlFlag);
    radarModeOn = true;  // another mode on top takes nothing more
    xyModeOn = false;
    EXPECT_EQ(fake.keyGrabs.grabs.size(), 1u);
    EXPECT_EQ(fake.keyGrabs.held(), 1);
    radarModeOn = false;
    EXPECT_EQ(fake.keyGrabs.held(), 0);
    handsFreeModeOn = true;
    EXPECT_EQ(fake.keyGrabs.held(), 1);
    delegate.reset();
    discardSharedAppInitializer();
    handsFreeModeOn = false;  // followed by nothing once the watcher is gone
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
    EXPECT_EQ(fake.inputSources.restores, 1);
}

// The layout to match is the desktop's at the launch, also when trust comes later and the US
// layout is current by then.
TEST_F(StartUpTest, TheLayoutMatchedIsTheDesktopsAtTheLaunch) {
    fake.inputSources.selected = "com.apple.keylayout.French";
    fake.inputSources.enabled << "com.apple.keylayout.French";
    fake.accessibility.trusted = false;
    defaults().setValue("isAppLanguageSetUpComplete", true);
    launch();
    sharedCommonFunctions().settingsKBModal->layoutBtnTag = 0;
    EXPECT_EQ(fake.inputSources.selected, "com.apple.keylayout.US");
    fake.accessibility.trusted = true;
    delegate->applicationDidBecomeActive();
    EXPECT_EQ(sharedCommonFunctions().settingsKBModal->layoutBtnTag.get(), 104);
}

TEST_F(StartUpTest, ScreenLockHidesTheKeyboardAndRefusesIt) {
    launch();
    auto& hub = sharedCommonFunctions();
    hub.showKeyboard();
    fake.notifications.post("com.apple.screenIsLocked");
    EXPECT_FALSE(keyboardShown);
    EXPECT_EQ(fake.inputSources.restores, 1);
    hub.showKeyboard();
    EXPECT_FALSE(keyboardShown);
    fake.inputSources.selected = "com.apple.keylayout.Danish";
    fake.notifications.post("com.apple.screenIsUnlocked");
    EXPECT_EQ(fake.inputSources.selected, "com.apple.keylayout.US");
    hub.showKeyboard();
    EXPECT_TRUE(keyboardShown);
}

}  // namespace
