#include <QApplication>
#include <QFileInfo>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "Screens/AlertBox.h"
#include "Screens/AlertBoxWC.h"
#include "Screens/CommonFunctions.h"
#include "Screens/HelpWindow.h"
#include "Screens/KeyboardGeometry.h"
#include "Screens/L102Language.h"
#include "Screens/LocalizedString.h"
#include "Screens/MainStoryboard.h"
#include "Screens/ModeState.h"
#include "Screens/SharedObjects.h"
#include "Screens/ViewController.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/scanning-bars/XYMouseVC.h"
#include "Screens/settings/KeyboardSettingVC.h"
#include "Screens/voice/VoiceDictaion.h"
#include "platform/windows/WindowController.h"
#include "platform/windows/WindowLevel.h"
#include "tests/fakes/FakeCamera.h"
#include "tests/fakes/FakePlatform.h"

namespace {

using C = VoiceCommandEnum;

// The hub with a loaded toolbar, which owns the mode switch, and the mode status icons.
class ModeSwitchTest : public fakes::PlatformTest {
  protected:
    ModeSwitchTest() : toolbar(new ViewController) {
        for (auto** item : {&xyStatusItem, &radarStatusItem, &handFreeStatusItem, &voiceStatusItem,
                            &speechStatusItem, &keyboardStatusItem})
            *item = items.emplace_back(std::make_unique<platform::StatusItem>()).get();
    }
    ~ModeSwitchTest() override {
        for (auto** item : {&xyStatusItem, &radarStatusItem, &handFreeStatusItem, &voiceStatusItem,
                            &speechStatusItem, &keyboardStatusItem})
            *item = nullptr;
        delete toolbar;
    }
    CommonFunctions& hub() { return sharedCommonFunctions(); }
    void modeSwitch(bool on, C command, bool pointerGroup) {
        hub().completionHandler(on, command, pointerGroup);
    }
    static int windowsTitled(const QString& title) { return platform::windowsTitled(title).size(); }
    int posts(const std::string& name) { return std::count(posted.begin(), posted.end(), name); }
    void record(const char* name) {
        observers.push_back(
            fake.notifications.addObserver(name, [this, name](auto&) { posted.push_back(name); }));
    }

    std::vector<std::unique_ptr<platform::StatusItem>> items;
    ViewController* toolbar;
    std::vector<std::string> posted;
    std::vector<platform::ObserverToken> observers;
};

TEST_F(ModeSwitchTest, StartingXYStopsRadarAndOpensItsWindowAfterTheDelay) {
    hub().startRadarMode();
    fake.scheduler.runDue();
    ASSERT_TRUE(radarModeOn);
    EXPECT_EQ(radarStatusItem->imageName(), "toolBarRadarModeActive");

    hub().startXYMode();
    EXPECT_FALSE(radarModeOn);
    EXPECT_EQ(radarStatusItem->imageName(), "toolBarRadarModeDeactive");
    EXPECT_FALSE(xyModeOn);  // the window opens 0.2 s later
    fake.scheduler.advanceSeconds(0.19);
    EXPECT_FALSE(xyModeOn);
    fake.scheduler.advanceSeconds(0.01);
    EXPECT_TRUE(xyModeOn);
    EXPECT_EQ(windowsTitled(XYMouseVC::windowTitle), 1);
    EXPECT_EQ(xyStatusItem->imageName(), "toolBarXYModeActive");

    hub().startRadarMode();
    EXPECT_FALSE(xyModeOn);
    EXPECT_TRUE(clickFeedbackAllowed);
    fake.scheduler.runDue();
    EXPECT_TRUE(radarModeOn);
}

TEST_F(ModeSwitchTest, PointerStartsStopHandsFreeThroughTheSwitchAndTheVoiceMotion) {
    handsFreeModeOn = true;
    voiceCommandsOn = true;
    auto& voice = sharedVoiceDictaion();
    voice.timer = fake.scheduler.repeat(platform::seconds(0.1), [] {});
    voice.isUp = voice.isLeft = true;
    hub().startXYMode();
    EXPECT_FALSE(handsFreeModeOn);
    EXPECT_FALSE(voice.timer.isActive());
    EXPECT_FALSE(voice.isUp || voice.isLeft);
}

TEST_F(ModeSwitchTest, AStopBeforeTheDeferredWindowOpensCancelsIt) {
    hub().startXYMode();
    hub().stopXYMode();
    fake.scheduler.advanceSeconds(1);
    EXPECT_FALSE(xyModeOn);
    EXPECT_EQ(windowsTitled(XYMouseVC::windowTitle), 0);

    hub().startRadarMode();
    hub().stopRadarMode();
    fake.scheduler.advanceSeconds(1);
    EXPECT_FALSE(radarModeOn);

    handsFreeModeOn = true;
    toolbar->startRadarMode();  // waits 1.5 s for the camera to stop
    fake.scheduler.advanceSeconds(1);
    modeSwitch(true, C::STOPMODE, true);
    fake.scheduler.advanceSeconds(1);
    EXPECT_FALSE(radarModeOn);
}

TEST_F(ModeSwitchTest, AModeWhoseWindowCannotBeMadeIsNotShownRunning) {
    mainStoryboard().registerScene("XYMouseVC", [] { return nullptr; });
    hub().startXYMode();
    fake.scheduler.advanceSeconds(0.2);
    toolbar->startXYMode();
    mainStoryboard().registerScene("XYMouseVC", [] { return new XYMouseVC; });
    EXPECT_FALSE(xyModeOn);
    EXPECT_EQ(xyStatusItem->imageName(), "toolBarXYModeDeactive");
    EXPECT_FALSE(toolbar->xyModeBtn->isChecked());
}

struct PointerCommandCase {
    const char* name;
    std::function<void()> running;
    C command;
    bool on;
    std::function<bool()> expected;
};

TEST_F(ModeSwitchTest, PointerGroupCommands) {
    const PointerCommandCase cases[] = {
        {"XY on", [] {}, C::XYMODE, true, [] { return xyModeOn; }},
        {"XY off is ignored", [] {}, C::XYMODE, false, [] { return !xyModeOn; }},
        {"radar on", [] {}, C::RADARMODE, true, [] { return radarModeOn; }},
        {"stop stops XY before radar", [] { xyModeOn = radarModeOn = true; }, C::STOPMODE, true,
         [] { return !xyModeOn && radarModeOn; }},
        {"stop stops radar", [] { radarModeOn = true; }, C::STOPMODE, true,
         [] { return !radarModeOn; }},
        {"stop stops hands-free", [] { handsFreeModeOn = true; }, C::STOPMODE, true,
         [] { return !handsFreeModeOn; }},
        {"stop off is ignored", [] { radarModeOn = true; }, C::STOPMODE, false,
         [] { return radarModeOn; }},
        {"speech over is not a pointer command", [] {}, C::SPEECHOVER, true,
         [] { return !speechOverOn; }},
    };
    for (const auto& c : cases) {
        resetModeState();
        c.running();
        modeSwitch(c.on, c.command, true);
        fake.scheduler.advanceSeconds(2);
        EXPECT_TRUE(c.expected()) << c.name;
    }
}

TEST_F(ModeSwitchTest, StopWithOnlyVoiceCommandsStopsTheirPointerMotion) {
    voiceCommandsOn = true;
    xyModeOn = true;
    sharedVoiceDictaion().isDown = true;
    modeSwitch(true, C::STOPMODE, true);
    EXPECT_FALSE(xyModeOn);
    EXPECT_TRUE(sharedVoiceDictaion().isDown);
    modeSwitch(true, C::STOPMODE, true);
    EXPECT_FALSE(sharedVoiceDictaion().isDown);
}

TEST_F(ModeSwitchTest, ToolbarStateCommands) {
    fake.screenReader.running = true;
    modeSwitch(true, C::SPEECHOVER, false);
    fake.scheduler.runDue();
    EXPECT_EQ(fake.screenReader.switches, std::vector<bool>{true});
    EXPECT_TRUE(speechOverOn);
    EXPECT_TRUE(toolbar->speechOverBtn->isChecked());
    modeSwitch(false, C::SPEECHOVER, false);
    EXPECT_FALSE(speechOverOn);
    EXPECT_FALSE(toolbar->speechOverBtn->isChecked());

    modeSwitch(true, C::KEYBOARD, false);
    EXPECT_TRUE(keyboardShown);
    EXPECT_EQ(windowsTitled("Keyboard"), 1);
    modeSwitch(false, C::KEYBOARD, false);
    EXPECT_FALSE(keyboardShown);

    modeSwitch(true, C::SETTING, false);
    EXPECT_TRUE(settingsWindowOpen);
    EXPECT_EQ(windowsTitled("Setting"), 1);
    modeSwitch(false, C::SETTING, false);
    EXPECT_FALSE(settingsWindowOpen);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windowsTitled("Setting"), 0);
}

// However it is opened, there is one settings window, and every toolbar shown meanwhile says
// so; however it is closed, every toolbar says that too.
TEST_F(ModeSwitchTest, ThereIsOneSettingsWindowAndEveryToolbarShowsWhetherItIsOpen) {
    const auto settingsWindows = [] {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        int shown = 0;
        for (auto* window : platform::windowsTitled("Setting")) shown += window->isVisible();
        return shown;
    };
    toolbar->show();
    toolbar->settingBtn->click();
    ASSERT_EQ(settingsWindows(), 1);
    // The popover opened again holds a new toolbar.
    auto later = std::make_unique<ViewController>();
    later->show();
    EXPECT_TRUE(later->settingBtn->isChecked());
    modeSwitch(true, C::SETTING, false);
    EXPECT_EQ(settingsWindows(), 1);

    later->settingBtn->click();
    EXPECT_EQ(settingsWindows(), 0);
    for (auto* shown : {toolbar, later.get()}) EXPECT_FALSE(shown->settingBtn->isChecked());

    later->settingBtn->click();
    ASSERT_EQ(settingsWindows(), 1);
    auto* window = platform::windowsTitled("Setting").front();
    window->close();
    emit window->findChild<platform::WindowController*>()->closedFromFrame();
    EXPECT_EQ(settingsWindows(), 0);
    EXPECT_FALSE(later->settingBtn->isChecked());
    auto third = std::make_unique<ViewController>();
    third->show();
    EXPECT_FALSE(third->settingBtn->isChecked());
}

// A camera that cannot be opened ends the start with an alert: the standard mouse is back, with
// the overlays its settings show and the toolbar's button off.
TEST_F(ModeSwitchTest, AHandsFreeStartWhoseCameraFailsBringsBackTheStandardOverlays) {
    fakes::FakeCamera camera;
    camera->opens = false;
    auto standard = platform::currentRecord<StandardMouseModel>(fake.settingsStore);
    standard->gridVisible = 1;
    standard->xyBar = 1;
    const auto overlaysShown = [] {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return windowsTitled(localizedString("GridWindow")) == 1 &&
               windowsTitled(localizedString("XYBarWindow")) == 1;
    };
    sharedStanderdMouse().showStandardOverlays();
    ASSERT_TRUE(overlaysShown());
    toolbar->handsFreeModeBtn->click();
    fake.scheduler.advanceSeconds(0.5);
    EXPECT_TRUE(alertShowing);
    EXPECT_FALSE(handsFreeModeOn);
    EXPECT_FALSE(toolbar->handsFreeModeBtn->isChecked());
    EXPECT_TRUE(overlaysShown());
    EXPECT_EQ(standard->gridVisible, 1);
    EXPECT_EQ(standard->xyBar, 1);
}

TEST_F(ModeSwitchTest, SpeechOverIsPolledByOneTimer) {
    record("SpeechOverOnOff");
    fake.screenReader.running = true;
    hub().startSpeechOver();
    EXPECT_TRUE(speechOverOn);
    fake.scheduler.runDue();
    EXPECT_EQ(fake.screenReader.enabled, true);
    hub().stopSpeechOver();
    hub().startSpeechOver();
    fake.scheduler.advanceSeconds(3.05);
    const auto pending = fake.scheduler.pendingCount();
    EXPECT_EQ(pending, 1u);  // one poll, no orphan from the first start

    fake.screenReader.enabled = false;  // the user turns the screen reader off himself
    fake.scheduler.advanceSeconds(0.1);
    EXPECT_FALSE(speechOverOn);
    EXPECT_EQ(speechStatusItem->imageName(), "toolBarSpeechDeactive");
    EXPECT_EQ(fake.scheduler.pendingCount(), 0u);
    EXPECT_EQ(posts("SpeechOverOnOff"), 4);
}

TEST_F(ModeSwitchTest, SpeechOverWithoutAScreenReaderDoesNotStayOn) {
    fake.screenReader.enabled.reset();
    hub().startSpeechOver();
    handsFreeModeOn = false;
    fake.scheduler.runDue();
    EXPECT_FALSE(speechOverOn);
    EXPECT_FALSE(toolbar->speechOverBtn->isChecked());
}

// Where setting the desktop's key starts no screen reader (no GNOME session), the program starts
// the installed one itself and follows its end; with none installed it says so and stays off.
// The tray, the toolbar and the spoken command all switch it the same way.
TEST_F(ModeSwitchTest, SpeechOverStartsTheScreenReaderThatNoSessionStarts) {
    record("SpeechOverOnOff");
    struct Case {
        const char* name;
        bool runsAfterTheSwitch;
        bool installed;
        std::size_t launches;
        bool on;
    };
    const Case cases[] = {
        {"a session starts it", true, true, 0, true},
        {"none runs, one is installed", false, true, 1, true},
        {"none runs, none is installed", false, false, 0, false},
    };
    const std::pair<const char*, std::function<void()>> paths[] = {
        {"the hub", [&] { hub().startSpeechOver(); }},
        {"the toolbar", [&] { toolbar->speechOver_Action(toolbar->speechOverBtn); }},
        {"the spoken command", [&] { modeSwitch(true, C::SPEECHOVER, false); }},
    };
    for (const auto& [path, switchOn] : paths)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(path) + ": " + c.name);
            fake.screenReader.running = c.runsAfterTheSwitch;
            fake.screenReader.installed = c.installed;
            fake.screenReader.launches.clear();
            fake.screenReader.switches.clear();
            switchOn();
            fake.scheduler.runDue();
            EXPECT_EQ(fake.screenReader.launches.size(), c.launches);
            EXPECT_EQ(speechOverOn, c.on);
            EXPECT_EQ(speechStatusItem->imageName(),
                      c.on ? "toolBarSpeechActive" : "toolBarSpeechDeactive");
            EXPECT_EQ(alertShowing, !c.on);
            if (!c.on) {
                EXPECT_EQ(fake.screenReader.switches, (std::vector<bool>{true, false}));
                EXPECT_EQ(alertTitle, localizedString("Speech Over"));
            }
            AlertBoxWC::closeAlertWindows();
            alertShowing = false;
            hub().stopSpeechOver();
        }

    // The reader the program started ends (the user quit it): speech over goes off with it.
    fake.screenReader.running = false;
    fake.screenReader.installed = true;
    hub().startSpeechOver();
    fake.scheduler.runDue();
    ASSERT_EQ(fake.screenReader.launches.size(), 1u);
    fake.scheduler.advanceSeconds(3.5);
    EXPECT_TRUE(speechOverOn);  // the setting is on, and it is polled
    const int before = posts("SpeechOverOnOff");
    fake.screenReader.launches.front()();
    EXPECT_FALSE(speechOverOn);
    EXPECT_EQ(posts("SpeechOverOnOff"), before + 1);
    EXPECT_EQ(fake.scheduler.pendingCount(), 0u);
}

TEST_F(ModeSwitchTest, VoiceCommandsAreOnOnlyWhileARecogniserListens) {
    record("VoiceOnOff");
    record("VoiceOnOffSetting");
    hub().startVoiceCommands();
    EXPECT_TRUE(voiceCommandsOn);
    EXPECT_EQ(hub().voiceCommandModel->enableVoice.get(), 1);
    EXPECT_TRUE(toolbar->microphoneBtn->isChecked());
    hub().stopVoiceCommands();
    EXPECT_EQ(hub().voiceCommandModel->enableVoice.get(), 0);
    EXPECT_EQ(posted, (std::vector<std::string>{"VoiceOnOff", "VoiceOnOffSetting", "VoiceOnOff",
                                                "VoiceOnOffSetting"}));

    fake.speechRecognition.available = false;
    hub().startVoiceCommands();
    EXPECT_FALSE(voiceCommandsOn);
    EXPECT_EQ(voiceStatusItem->imageName(), "toolBarVoiceDeactive");
    toolbar->microphoneBtn->setChecked(true);
    toolbar->moicrophone_Action(toolbar->microphoneBtn);
    EXPECT_FALSE(toolbar->microphoneBtn->isChecked());
    EXPECT_TRUE(alertShowing);
    EXPECT_EQ(hub().voiceCommandModel->enableVoice.get(), 0);
}

// Each failure to listen is told with its cause and what the user can do; OK opens the sound
// settings only where they can help, and says so when they cannot be opened.
TEST_F(ModeSwitchTest, AFailureToListenIsToldWithItsCauseAndAWayOnAndVoiceStaysOff) {
    using Cause = platform::ListeningFailure::Cause;
    auto alertMessage = [this] {
        return hub().alertBoxWC ? hub().alertBoxWC->contentViewController()->messageLbl->text()
                                : QString();
    };
    struct Case {
        platform::ListeningFailure failure;
        const char* said;
        bool opensSoundSettings;
    };
    const Case cases[] = {
        {{Cause::NoSpeechModel, "es", {}}, "no speech model for Spanish", false},
        {{Cause::SpeechModelUnusable, "/models/en", "refused"}, "/models/en", false},
        {{Cause::NoSoundServer, {}, "Connection refused"}, "no sound server runs", true},
        {{Cause::NoMicrophone, {}, "No such entity"}, "no microphone was found", true},
        {{Cause::AudioFileUnusable, "/clips/one.wav", "is no WAV file"}, "is no WAV file", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        fake.speechRecognition.refusal = c.failure;
        hub().startVoiceCommands();
        EXPECT_FALSE(voiceCommandsOn);
        EXPECT_EQ(hub().voiceCommandModel->enableVoice.get(), 0);
        EXPECT_EQ(voiceStatusItem->imageName(), "toolBarVoiceDeactive");
        EXPECT_FALSE(toolbar->microphoneBtn->isChecked());
        EXPECT_TRUE(alertMessage().contains(c.said)) << alertMessage().toStdString();
        EXPECT_TRUE(alertMessage().contains("voice commands on again") ||
                    alertMessage().contains("interface language") ||
                    alertMessage().contains("WAV file there"))
            << alertMessage().toStdString();
        EXPECT_EQ(alertType, c.opensSoundSettings ? 2 : informationAlertType);
        EXPECT_EQ(alertShowsCancel, c.opensSoundSettings);
        fake.scriptRunner.ran.clear();
        hub().alertBoxWC->contentViewController()->okBtn->click();
        EXPECT_EQ(fake.scriptRunner.ran,
                  c.opensSoundSettings ? QStringList{"allowDictation"} : QStringList{});
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(alertShowing);
    }

    // The sound settings that cannot be opened on this desktop: the user is told so.
    fake.scriptRunner.finish(false);
    EXPECT_TRUE(alertShowing);
    EXPECT_TRUE(alertMessage().contains("sound settings cannot be opened here"))
        << alertMessage().toStdString();
    AlertBoxWC::closeAlertWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Listening that ends by itself turns voice commands off and says why.
    fake.speechRecognition.refusal = {};
    hub().startVoiceCommands();
    ASSERT_TRUE(voiceCommandsOn);
    // Called through a copy, as a recogniser does: the call ends the recogniser.
    const auto fail = fake.speechRecognition.last->didFail;
    fail({Cause::MicrophoneStopped, {}, {}});
    EXPECT_FALSE(voiceCommandsOn);
    EXPECT_FALSE(sharedVoiceDictaion().recognizer);
    EXPECT_EQ(hub().voiceCommandModel->enableVoice.get(), 0);
    EXPECT_EQ(voiceStatusItem->imageName(), "toolBarVoiceDeactive");
    EXPECT_TRUE(alertMessage().contains("the microphone stopped")) << alertMessage().toStdString();
}

TEST_F(ModeSwitchTest, ListeningTakesThePhraseListOfTheInterfaceLanguage) {
    hub().generalKBModel->languageBtnTag = 103;
    hub().startVoiceCommands();
    ASSERT_TRUE(fake.speechRecognition.last);
    EXPECT_EQ(fake.speechRecognition.last->language, "fr");
    EXPECT_EQ(fake.speechRecognition.last->commands.size(), 266);
    EXPECT_EQ(fake.speechRecognition.last->risks.value("Taper B"), platform::CommandRisk::SendsKey);
    EXPECT_EQ(fake.speechRecognition.last->title, "Corvane Accessibility");

    // A phrase heard acts by its English key.
    fake.speechRecognition.last->didRecognizeCommand("Taper B");
    EXPECT_EQ(fake.eventPoster.keyEvents,
              (std::vector<fakes::FakeEventPoster::KeyEvent>{{true, 11, 0}, {false, 11, 0}}));

    // Starting again replaces the recogniser; the old one no longer listens.
    const int made = fake.speechRecognition.made;
    hub().generalKBModel->languageBtnTag = 104;
    hub().startVoiceCommands();
    EXPECT_EQ(fake.speechRecognition.made, made + 1);
    EXPECT_EQ(fake.speechRecognition.last->language, "en");
    EXPECT_EQ(fake.speechRecognition.last->commands.size(), 264);
    hub().stopVoiceCommands();
}

TEST_F(ModeSwitchTest, KeyboardFollowsTheLockAndIsReplacedWhenShownAgain) {
    record("KeyboardOnOff");
    hub().showKeyboard();
    hub().showKeyboard();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windowsTitled("Keyboard"), 1);
    EXPECT_EQ(posts("KeyboardOnOff"), 2);
    EXPECT_TRUE(toolbar->keyboardBtn->isChecked());
    hub().hideKeyboard();
    hub().hideKeyboard();
    EXPECT_EQ(posts("KeyboardOnOff"), 3);
    EXPECT_FALSE(toolbar->keyboardBtn->isChecked());
    hub().hasSystemLocked = true;
    hub().showKeyboard();
    EXPECT_FALSE(keyboardShown);
    EXPECT_EQ(posts("KeyboardOnOff"), 3);
}

TEST_F(ModeSwitchTest, TheKeyboardOpensWhollyOnTheScreenWhereverItsPointIs) {
    const QRect screen(0, 0, 1440, 900);  // the fake display
    struct Case {
        const char* name;
        std::optional<QPointF> anchor;  // bottom-left coordinates
    };
    const Case cases[] = {
        {"no click yet", std::nullopt},     {"bottom-left corner", QPointF(0, 0)},
        {"right edge", QPointF(1435, 450)}, {"top-right corner", QPointF(1440, 900)},
        {"middle", QPointF(720, 450)},
    };
    storeKeyboardBaseSize(588, 245);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        autoKeyboardAnchor = c.anchor;
        hub().showKeyboard();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto keyboards = platform::windowsTitled("Keyboard");
        ASSERT_EQ(keyboards.size(), 1);
        const QRect frame = keyboards.front()->geometry();
        EXPECT_TRUE(screen.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        hub().hideKeyboard();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ModeSwitchTest, TheToolbarThatLoadedLastOwnsTheSwitch) {
    ViewController newer;
    xyModeOn = true;
    modeSwitch(true, C::STOPMODE, true);
    EXPECT_FALSE(xyModeOn);
    delete toolbar;
    toolbar = nullptr;
    modeSwitch(true, C::RADARMODE, true);
    fake.scheduler.runDue();
    EXPECT_TRUE(radarModeOn);
    EXPECT_TRUE(newer.radaraModeBtn->isChecked());
}

// The program's own guide, in English for an interface language that has none; a site set in
// "makersSite" takes its place, and a setting that is no https address opens nothing and says so.
TEST_F(ModeSwitchTest, UserGuideOpensTheProgramsOwnPageOrTheSetSite) {
    L102Language::setLanguage("fr");
    toolbar->help_Action(toolbar->helpBtn);
    ASSERT_EQ(fake.workspace.opened.size(), 1);
    const QUrl own = fake.workspace.opened.front();
    ASSERT_TRUE(own.isLocalFile()) << own.toString().toStdString();
    EXPECT_TRUE(QFileInfo(own.toLocalFile()).isFile()) << own.toString().toStdString();
    EXPECT_EQ(QFileInfo(own.toLocalFile()).fileName(), "user-guide.en.html");

    fake.preferences.standard().setValue("makersSite", "https://help.example.org");
    toolbar->help_Action(toolbar->helpBtn);
    ASSERT_EQ(fake.workspace.opened.size(), 2);
    EXPECT_EQ(fake.workspace.opened.back(),
              QUrl("https://help.example.org/new-user-guide/VOZoduvov/Guide/en/"));

    fake.preferences.standard().setValue("makersSite", "file:///etc");
    toolbar->help_Action(toolbar->helpBtn);
    EXPECT_EQ(fake.workspace.opened.size(), 2);
    EXPECT_TRUE(alertShowing);
    EXPECT_TRUE(alertMessage.contains(QChar(0x2066) + QString("file:///etc") + QChar(0x2069)))
        << alertMessage.toStdString();
}

// With no browser the opener fails after the toolbar has closed: the program's own page shows in
// its own window, which takes no focus; a site's page is told in the alert with its address,
// kept left to right for Hebrew.
TEST_F(ModeSwitchTest, AUserGuideThatNoBrowserOpensShowsInTheProgramsWindowOrIsTold) {
    toolbar->help_Action(toolbar->helpBtn);
    fake.workspace.finishOpening(false);
    EXPECT_FALSE(alertShowing);
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_TRUE(helpWindow()->isVisible());
    EXPECT_TRUE(helpWindow()->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(helpWindow()->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    const auto* page = helpWindow()->findChild<QTextBrowser*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->source(), fake.workspace.opened.front());
    EXPECT_TRUE(page->toPlainText().contains("Stopping a mode"));
    helpWindow()->close();

    L102Language::setLanguage("he");
    fake.preferences.standard().setValue("makersSite", "https://help.example.org");
    toolbar->help_Action(toolbar->helpBtn);
    fake.workspace.finishOpening(false);
    EXPECT_TRUE(alertShowing);
    EXPECT_TRUE(alertMessage.contains(QChar(0x2066) + fake.workspace.opened.back().toString() +
                                      QChar(0x2069)))
        << alertMessage.toStdString();
    EXPECT_FALSE(alertShowsCancel);
    AlertBoxWC::closeAlertWindows();
    alertShowing = false;

    toolbar->help_Action(toolbar->helpBtn);
    fake.workspace.finishOpening(true);
    EXPECT_FALSE(alertShowing);
}

TEST_F(ModeSwitchTest, QuitAsksFirst) {
    toolbar->close_Action(toolbar->closeBtn);
    EXPECT_TRUE(alertShowing);
    EXPECT_EQ(AlertBoxWC::alertWindows().size(), 1);
}

}  // namespace

namespace {

int settingsContents() {
    int count = 0;
    for (auto* widget : QApplication::topLevelWidgets())
        if (qobject_cast<KeyboardSettingVC*>(widget)) ++count;
    return count;
}

// Closed from the toolbar, the settings window's fresh content fades out on the next sync
// and is gone once the fade's half second has passed.
TEST_F(ModeSwitchTest, ASyncAfterTheSettingsWereClosedFadesOutAFreshSettingsContent) {
    const int before = settingsContents();
    toolbar->syncButtons();
    EXPECT_EQ(settingsContents(), before);
    toolbar->isSettingsOver = true;
    toolbar->syncButtons();
    EXPECT_EQ(settingsContents(), before + 1);
    fake.scheduler.advanceSeconds(0.4);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(settingsContents(), before + 1);
    fake.scheduler.advanceSeconds(0.1);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(settingsContents(), before);
}

}  // namespace
