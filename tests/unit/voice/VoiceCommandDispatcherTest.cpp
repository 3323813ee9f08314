#include <QApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "Screens/AlertBox.h"
#include "Screens/AlertBoxWC.h"
#include "Screens/CommonFunctions.h"
#include "Screens/HelpPages.h"
#include "Screens/ModeState.h"
#include "Screens/hands-free/GridCells.h"
#include "Screens/voice/KeyBoardVoice.h"
#include "Screens/voice/VoiceCommandDispatcher.h"
#include "Screens/voice/VoiceCommandPhrases.h"
#include "Screens/voice/VoiceDictaion.h"
#include "tests/fakes/FakePlatform.h"

namespace {

using C = VoiceCommandEnum;
using Key = fakes::FakeEventPoster::KeyEvent;

struct Switch {
    bool on;
    C command;
    bool pointerGroup;
    bool operator==(const Switch&) const = default;
};
struct Handed {
    QString slot;
    QString key;
    bool operator==(const Handed&) const = default;
};

// The hub's slots record what the dispatcher hands them.
class VoiceCommandDispatcherTest : public fakes::PlatformTest {
  protected:
    VoiceCommandDispatcherTest() {
        auto& hub = sharedCommonFunctions();
        hub.completionHandler = [this](bool on, C command, bool group) {
            switches.push_back({on, command, group});
        };
        hub.xyCompletionHandler = [this](bool, C, const QString& key) {
            handed.push_back({"xy", key});
        };
        hub.radarCompletionHandler = [this](bool, C, const QString& key) {
            handed.push_back({"radar", key});
        };
        hub.autoClickCompletionHandler = [this](const QString& key) {
            handed.push_back({"dwell", key});
        };
    }
    ~VoiceCommandDispatcherTest() override {
        AlertBoxWC::closeAlertWindows();
        discardSharedVoiceDictaion();
    }
    VoiceDictaion& voice() { return sharedVoiceDictaion(); }
    QPointF pointer() const { return *fake.eventPoster.pointer; }

    std::vector<Switch> switches;
    std::vector<Handed> handed;
};

TEST_F(VoiceCommandDispatcherTest, EachKeyRunsItsRowOnlyWhenItsConditionHolds) {
    struct Row {
        const char* key;
        std::function<void()> state;
        std::vector<Switch> switches;
        std::vector<Handed> handed = {};
    };
    const auto none = [] {};
    const Row rows[] = {
        {"Start X Y mouse", none, {{true, C::XYMODE, true}}},
        {"Start X Y mouse", [] { xyModeOn = true; }, {}},
        {"Start radar mouse", none, {{true, C::RADARMODE, true}}},
        {"Start radar mouse", [] { radarModeOn = true; }, {}},
        {"Start hands-free mouse", none, {{true, C::HANDSFREEMODE, true}}},
        {"Stop mouse", [] { xyModeOn = true; }, {{true, C::STOPMODE, true}}},
        {"Enable speech over", none, {{true, C::SPEECHOVER, false}}},
        {"Disable speech over", none, {}},
        {"Disable speech over", [] { speechOverOn = true; }, {{false, C::SPEECHOVER, false}}},
        {"Show Keyboard", none, {{true, C::KEYBOARD, false}}},
        {"show keyboard", none, {}},
        {"Open keyboard", [] { keyboardShown = true; }, {}},
        {"Close keyboard", none, {}},
        {"Hide keyboard", [] { keyboardShown = true; }, {{false, C::KEYBOARD, false}}},
        {"Open options", none, {{true, C::SETTING, false}}},
        {"Show settings", [] { settingsWindowOpen = true; }, {}},
        {"Faster", [] { xyModeOn = true; }, {}, {{"xy", "Faster"}}},
        {"Speed down", [] { radarModeOn = true; }, {}, {{"radar", "Speed down"}}},
        {"Reverse direction",
         [] { xyModeOn = radarModeOn = true; },
         {},
         {{"xy", "Reverse direction"}}},
        {"Faster", [] { handsFreeModeOn = true; }, {}},
        {"Select double click", none, {}, {{"dwell", "Select double click"}}},
        {"Yes", none, {}},
        {"WebCam calibration", none, {}},
    };
    for (const Row& row : rows) {
        resetModeState();
        switches.clear();
        handed.clear();
        row.state();
        dispatchVoiceCommand(row.key);
        EXPECT_EQ(switches, row.switches) << row.key;
        EXPECT_EQ(handed, row.handed) << row.key;
        EXPECT_FALSE(xyModeOn && std::string(row.key) == "Start X Y mouse" && row.switches.size())
            << "the flag is the mode's own";
    }
}

TEST_F(VoiceCommandDispatcherTest, ClickClicksAtThePointerThenStopsThePointerMode) {
    fake.eventPoster.pointer = QPointF(120, 340);
    dispatchVoiceCommand("Click");
    using M = fakes::FakeEventPoster::MouseEvent;
    using K = fakes::FakeEventPoster::MouseKind;
    EXPECT_EQ(fake.eventPoster.mouseEvents,
              (std::vector<M>{{K::Down, platform::MouseButton::Left, {120, 340}, 1},
                              {K::Up, platform::MouseButton::Left, {120, 340}, 1}}));
    EXPECT_EQ(switches, (std::vector<Switch>{{true, C::STOPMODE, true}}));
}

TEST_F(VoiceCommandDispatcherTest, MediaKeysAndScriptsGoOutAsTheirTableSays) {
    for (const char* key : {"Increase volume", "Decrease volume", "mute", "play", "next",
                            "previous", "Increase brightness", "Decrease brightness",
                            "Increase keyboard backlight", "Decrease keyboard backlight"})
        dispatchVoiceCommand(key);
    using M = platform::MediaKey;
    EXPECT_EQ(fake.eventPoster.mediaKeys,
              (std::vector<M>{M::SoundUp, M::SoundDown, M::Mute, M::Play, M::Next, M::Previous,
                              M::BrightnessUp, M::BrightnessDown, M::IlluminationUp,
                              M::IlluminationDown}));
    dispatchVoiceCommand("Switch Apps");
    dispatchVoiceCommand("Open Apps Menu");
    EXPECT_EQ(fake.scriptRunner.ran, (QStringList{"Mission", "launchpad"}));
}

// A phrase is as risky as what its row does, in every language: by its key, not its words.
TEST_F(VoiceCommandDispatcherTest, APhrasesRiskIsThatOfWhatItDoes) {
    using R = platform::CommandRisk;
    const std::vector<std::pair<const char*, R>> cases = {
        {"Press A", R::SendsKey},
        {"Press F5", R::SendsKey},
        {"Press Dot", R::SendsKey},
        {"Press number 3", R::SendsKey},
        {"caps lock on", R::SendsKey},
        {"play", R::SendsKey},
        {"Increase volume", R::SendsKey},
        {"Stop", R::Stops},
        {"Stop moving", R::Stops},
        {"Stop mouse", R::Stops},
        {"Cancel", R::Stops},
        {"Click", R::Ordinary},
        {"Go to A 1", R::Ordinary},
        {"Switch Apps", R::Ordinary},
        {"Show grid", R::Ordinary},
    };
    for (const int tag : {101, 103}) {
        const platform::CommandRisks risks = voiceCommandRisks(tag);
        for (const auto& [key, risk] : cases) {
            QString phrase;
            for (const auto& entry : voicePhraseTable(tag))
                if (QString::fromUtf8(entry.key) == key) phrase = QString::fromUtf8(entry.phrase);
            ASSERT_FALSE(phrase.isEmpty()) << key << " in " << tag;
            EXPECT_EQ(risks.value(phrase, R::Ordinary), risk) << key << " in " << tag;
        }
    }
}

TEST_F(VoiceCommandDispatcherTest, PhrasesDoNothingWhileTheScreenIsLocked) {
    sharedCommonFunctions().hasSystemLocked = true;
    fake.inputSources.selectRequests.clear();
    voice().handleCommand("Stop mouse");
    EXPECT_TRUE(switches.empty());
    EXPECT_TRUE(fake.inputSources.selectRequests.isEmpty());

    sharedCommonFunctions().hasSystemLocked = false;
    voice().handleCommand("Yes");
    EXPECT_EQ(fake.inputSources.selectRequests, QStringList{"com.apple.keylayout.US"});
}

TEST_F(VoiceCommandDispatcherTest, CancelIsHeardInTheEnglishListOfDanishAndHebrew) {
    for (int tag : {100, 104}) {
        languageTag = tag;
        sharedCommonFunctions().showAlert("Title", "Message", true, 4);
        ASSERT_TRUE(alertShowing);
        voice().handleCommand("Cancel");
        EXPECT_FALSE(alertShowing) << tag;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(VoiceCommandDispatcherTest, OkAnswersTheShowingAlertAndNothingElse) {
    dispatchVoiceCommand("OK");
    EXPECT_FALSE(alertShowing);

    // An alert whose OK only closes it: OK closes it, and the program goes on.
    int answer = -1;
    sharedCommonFunctions().showAlertWithCompletion("Title", "Message", true, 4,
                                                    [&](int button) { answer = button; });
    dispatchVoiceCommand("OK");
    EXPECT_EQ(answer, 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alertShowing);

    // "Exit" asks first; it asks nothing more while an alert is up.
    dispatchVoiceCommand("Exit");
    EXPECT_TRUE(alertShowing);
    EXPECT_EQ(alertType, 0);
}

TEST_F(VoiceCommandDispatcherTest, HelpPagesOpenAndLeaveTheSettingsFlagAlone) {
    settingsWindowOpen = true;
    dispatchVoiceCommand("Open user manual");
    ASSERT_EQ(fake.workspace.opened.size(), 1);
    EXPECT_TRUE(fake.workspace.opened[0].toLocalFile().endsWith("/user-guide.en.html"));
    EXPECT_TRUE(settingsWindowOpen);
    dispatchVoiceCommand("Show voice commands");
    EXPECT_TRUE(fake.workspace.opened.back().toLocalFile().endsWith("/voice-commands.en.html"));
}

// The list of the phrase language of the settings' tag, the program's own or the set site's.
TEST_F(VoiceCommandDispatcherTest, TheVoiceCommandPageIsThatOfThePhraseLanguage) {
    const struct {
        int tag;
        const char* language;
        const char* locale;
    } cases[] = {{100, "en", "en-US"}, {101, "en", "en-US"}, {102, "es", "es-ES"},
                 {103, "fr", "fr-FR"}, {104, "en", "en-US"}, {105, "it", "it-IT"},
                 {106, "pt", "pt-BR"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        sharedCommonFunctions().generalKBModel->languageBtnTag = c.tag;
        fake.preferences.standard().remove("makersSite");
        EXPECT_EQ(QFileInfo(voiceCommandsPageURL().toLocalFile()).fileName(),
                  QString("voice-commands.%1.html").arg(c.language));
        fake.preferences.standard().setValue("makersSite", "https://help.example.org");
        EXPECT_EQ(voiceCommandsPageURL().path(),
                  "/new-user-guide/VOZoduvov/VoiceCommands/showCommands.php");
        EXPECT_EQ(voiceCommandsPageURL().query(), QString("lang=") + c.locale);
    }
}

TEST_F(VoiceCommandDispatcherTest, MotionMovesAPointAPerTickAtItsSpeed) {
    fake.eventPoster.pointer = QPointF(100, 100);
    dispatchVoiceCommand("Move right");
    // Speed 3: a step at once, then one every 6/350 s, about 58 points a second.
    fake.scheduler.advanceSeconds(1.0);
    EXPECT_EQ(pointer(), QPointF(159, 100));

    for (int i = 0; i < 6; ++i) dispatchVoiceCommand("Faster");
    EXPECT_EQ(voice().speedMouse, 6);
    EXPECT_TRUE(voice().isRight);

    dispatchVoiceCommand("Reverse direction");
    EXPECT_TRUE(voice().isLeft);
    const QPointF before = pointer();
    fake.scheduler.advanceSeconds(3.0 / 350 * 10);
    EXPECT_EQ(pointer(), before - QPointF(10, 0));

    dispatchVoiceCommand("Stop");
    EXPECT_FALSE(voice().isLeft);
    const QPointF stopped = pointer();
    fake.scheduler.advanceSeconds(1);
    EXPECT_EQ(pointer(), stopped);
    dispatchVoiceCommand("Stop");
    EXPECT_EQ(voice().speedMouse, 6);

    // Idle: the speed changes, nothing moves; the next start runs at it.
    dispatchVoiceCommand("Low speed");
    dispatchVoiceCommand("Slower");
    EXPECT_EQ(voice().speedMouse, 0);
    EXPECT_FALSE(voice().timer.isActive());
}

TEST_F(VoiceCommandDispatcherTest, MotionWrapsAtEveryEdgeOfThePointersRange) {
    // The fake screen is 1440 x 900: the pointer runs from 0 to 1439 and 0 to 899.
    struct Row {
        const char* key;
        QPointF from;
        QPointF to;
    };
    const Row rows[] = {
        {"Move right", {1439, 50}, {0, 50}},    {"Move left", {0, 50}, {1439, 50}},
        {"Move up", {50, 0}, {50, 899}},        {"Move down", {50, 899}, {50, 0}},
        {"Move right", {1438, 50}, {1439, 50}},
    };
    for (const Row& row : rows) {
        fake.eventPoster.pointer = row.from;
        dispatchVoiceCommand(row.key);
        EXPECT_EQ(pointer(), row.to) << row.key;
    }
    dispatchVoiceCommand("Stop");

    handsFreeModeOn = true;
    dispatchVoiceCommand("Move left");
    EXPECT_FALSE(voice().timer.isActive());
}

TEST_F(VoiceCommandDispatcherTest, GridCellsAreTheCentresOfTheOverlaysCells) {
    const QSizeF screen(1440, 900);
    const std::tuple<const char*, int> cells[] = {
        {"Go to A 1", 0}, {"Go to E 5", 44}, {"Go to J 10", 99}, {"Go to C 7", 62}};
    for (const auto& [key, index] : cells) {
        dispatchVoiceCommand(key);
        EXPECT_EQ(pointer(), gridCells::frame(index, screen).center()) << key;
    }
}

TEST_F(VoiceCommandDispatcherTest, SpokenKeysPostTheirCodesWithTheOneShotShiftOnly) {
    // Only a letter, digit or one-character key uses the keyboard's shift up; no other
    // modifier is read or changed.
    struct Row {
        const char* key;
        bool shiftBefore;
        std::vector<Key> events;
        bool shiftAfter;
    };
    const Row rows[] = {
        {"Press number 5", false, {{true, 23, 0}, {false, 23, 0}}, false},
        {"Press A", false, {{true, 0, 0}, {false, 0, 0}}, false},
        {"Press B", true, {{true, 11, 0x20000}, {false, 11, 0x20000}}, false},
        {"Press space", false, {{true, 49, 0}, {false, 49, 0}}, false},
        {"Press Colon", true, {{true, 41, 0x20000}, {false, 41, 0}}, true},
        {"Press Question mark", false, {{true, 44, 0x20000}, {false, 44, 0}}, false},
        {"Press Close parenthesis", false, {{true, 29, 0x20000}, {false, 29, 0}}, false},
        {"Press page down", true, {{true, 121, 0}, {false, 121, 0}}, true},
        {"Press F13", false, {{true, 105, 0}, {false, 105, 0}}, false},
        {"Press tab", false, {{true, 48, 0}, {false, 48, 0}}, false},
        {"caps lock on", false, {{true, 57, 0}}, false},
        {"caps lock off", false, {{false, 57, 0}}, false},
    };
    for (const Row& row : rows) {
        fake.eventPoster.keyEvents.clear();
        isShiftOn = row.shiftBefore;
        isControlOn = true;
        dispatchVoiceCommand(row.key);
        EXPECT_EQ(fake.eventPoster.keyEvents, row.events) << row.key;
        EXPECT_EQ(isShiftOn, row.shiftAfter) << row.key;
        EXPECT_TRUE(isControlOn) << row.key;
    }
    EXPECT_EQ(keyNameToKeyCode("nothing"), 0);
}

}  // namespace
