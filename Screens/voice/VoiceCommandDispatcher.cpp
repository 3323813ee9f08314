#include "Screens/voice/VoiceCommandDispatcher.h"

#include <QStringList>

#include <functional>
#include <iostream>
#include <vector>

#include "Screens/AlertBox.h"
#include "Screens/AppInitializer.h"
#include "Screens/CommonFunctions.h"
#include "Screens/HelpPages.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/SharedObjects.h"
#include "Screens/ViewController.h"
#include "Screens/WindowSwitcher.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/keyboard/SystemMediaKeys.h"
#include "Screens/voice/KeyBoardVoice.h"
#include "Screens/voice/VoiceCommandPhrases.h"
#include "Screens/voice/VoiceDictaion.h"
#include "platform/Platform.h"
#include "platform/input/EventPoster.h"

namespace {

using C = VoiceCommandEnum;

struct Row {
    QStringList keys;
    std::function<bool()> condition;
    std::function<void(const QString& key)> action;
    platform::CommandRisk risk = platform::CommandRisk::Ordinary;
};

CommonFunctions& hub() {
    return sharedCommonFunctions();
}

bool always() {
    return true;
}
bool noPointerMode() {
    return !xyModeOn && !radarModeOn && !handsFreeModeOn;
}

// The mode switch; a mode's own start sets its flag, only when the mode really runs.
void modeSwitch(bool on, C command, bool pointerGroup) {
    if (hub().completionHandler) hub().completionHandler(on, command, pointerGroup);
}

// Speed and direction go to the scanning mode that runs; without one, and outside hands-free
// mode, they steer the spoken pointer motion.
std::function<void(const QString&)> speedOrDirection(std::function<void(VoiceDictaion&)> motion) {
    return [motion](const QString& key) {
        if (xyModeOn) {
            if (hub().xyCompletionHandler) hub().xyCompletionHandler(true, C::XYMODE, key);
        } else if (radarModeOn) {
            if (hub().radarCompletionHandler) hub().radarCompletionHandler(true, C::RADARMODE, key);
        } else if (!handsFreeModeOn) {
            motion(sharedVoiceDictaion());
        }
    };
}

void clickAtPointer() {
    auto& poster = platform::eventPoster();
    if (const auto at = poster.pointerLocation()) {
        poster.mouseDown(platform::MouseButton::Left, *at);
        poster.mouseUp(platform::MouseButton::Left, *at);
    }
    modeSwitch(true, C::STOPMODE, true);
}

void pressShowingAlertsOk() {
    if (hub().alertBoxWC)
        if (AlertBox* box = hub().alertBoxWC->contentViewController()) box->okBtn_Click(nullptr);
}

QStringList gridKeys() {
    QStringList keys;
    for (char column = 'A'; column <= 'J'; ++column)
        for (int row = 1; row <= 10; ++row) keys << QString("Go to %1 %2").arg(column).arg(row);
    return keys;
}

QStringList prefixed(const QString& prefix, const QStringList& names) {
    QStringList keys;
    for (const QString& name : names) keys << prefix + name;
    return keys;
}

QStringList letterAndDigitKeys() {
    QStringList keys;
    for (char letter = 'A'; letter <= 'Z'; ++letter) keys << QString("Press %1").arg(letter);
    for (int digit = 0; digit <= 9; ++digit) keys << QString("Press number %1").arg(digit);
    return keys +
           prefixed("Press ", {"/", ".", ",", "'", ";", "[", "]", "\\", "-", "=", "`", "space"});
}

QStringList navigationKeys() {
    QStringList keys;
    for (int f = 1; f <= 15; ++f) keys << QString("Press F%1").arg(f);
    return keys + prefixed("Press ", {"tab", "delete", "home", "end", "enter", "return", "left",
                                      "right", "up", "down", "page up", "page down"});
}

QStringList punctuationKeys() {
    return prefixed("Press ", {"Dot",
                               "Comma",
                               "Colon",
                               "Semi colon",
                               "Exclamation mark",
                               "Question mark",
                               "Equal",
                               "Plus",
                               "Hyphen",
                               "Lower than",
                               "Greater than",
                               "Back slash",
                               "Slash",
                               "at",
                               "Ampersand",
                               "Asterisk",
                               "Percent",
                               "Hash sign",
                               "Quotation mark",
                               "Open brace",
                               "Close brace",
                               "Open square bracket",
                               "Close square bracket",
                               "Open parenthesis",
                               "Close parenthesis"});
}

Row mediaKeyRow(const char* key, int keyType) {
    return {{key},
            always,
            [keyType](const QString&) { postMediaKey(keyType); },
            platform::CommandRisk::SendsKey};
}

Row windowOverviewRow(const char* key, const char* script) {
    return {{key}, always, [script](const QString&) { showWindowOverview(script); }};
}

const std::vector<Row>& dispatchTable() {
    static const std::vector<Row> rows = {
        {{"Start X Y mouse"},
         [] { return !xyModeOn; },
         [](const QString&) { modeSwitch(true, C::XYMODE, true); }},
        {{"Start radar mouse"},
         [] { return !radarModeOn; },
         [](const QString&) { modeSwitch(true, C::RADARMODE, true); }},
        {{"Start hands-free mouse"},
         [] { return !handsFreeModeOn; },
         [](const QString&) { modeSwitch(true, C::HANDSFREEMODE, true); }},
        {{"Stop mouse"},
         always,
         [](const QString&) { modeSwitch(true, C::STOPMODE, true); },
         platform::CommandRisk::Stops},
        {{"Enable speech over"},
         [] { return !speechOverOn; },
         [](const QString&) { modeSwitch(true, C::SPEECHOVER, false); }},
        {{"Disable speech over"},
         [] { return speechOverOn; },
         [](const QString&) { modeSwitch(false, C::SPEECHOVER, false); }},
        {{"Open keyboard", "Show Keyboard"},
         [] { return !keyboardShown; },
         [](const QString&) { modeSwitch(true, C::KEYBOARD, false); }},
        {{"Close keyboard", "Hide keyboard"},
         [] { return keyboardShown; },
         [](const QString&) { modeSwitch(false, C::KEYBOARD, false); }},
        // The settings window comes up without taking the focus from the user's application.
        {{"Open settings", "Open options", "Show settings", "Show options"},
         [] { return !settingsWindowOpen; },
         [](const QString&) { modeSwitch(true, C::SETTING, false); }},
        {{"Close settings", "Hide settings", "Close options", "Hide options"},
         [] { return settingsWindowOpen; },
         [](const QString&) { sharedStanderdMouse().closeSettingsWindow(); }},
        {{"Show help", "Show user manual", "Open help", "Open user manual"},
         always,
         [](const QString&) { ViewController::openUserGuide(); }},
        {{"Click"}, always, [](const QString&) { clickAtPointer(); }},
        {{"Exit", "Exit application"},
         always,
         [](const QString&) {
             std::cout << "false" << std::endl;
             if (!alertShowing)
                 hub().showAlert(localizedString("Close App"),
                                 localizedString("Are you sure you want to close App?"), true, 0);
         }},
        // OK is the showing alert's OK: the exit confirmation's quits, another's does its own.
        {{"OK", "Okay"},
         [] { return alertShowing; },
         [](const QString&) { pressShowingAlertsOk(); }},
        {{"Cancel"},
         [] { return alertShowing; },
         [](const QString&) {
             alertShowing = false;
             sharedAlertBox().cancelBtn_Click(nullptr);
         },
         platform::CommandRisk::Stops},
        {{"Reverse direction", "Change direction"},
         always,
         speedOrDirection([](VoiceDictaion& voice) { voice.reverseMotion(); })},
        {{"Faster", "Speed up"}, always, speedOrDirection([](VoiceDictaion& voice) {
             if (voice.speedMouse <= 5) voice.changeSpeed(voice.speedMouse + 1);
         })},
        {{"Speed down", "Slower"}, always, speedOrDirection([](VoiceDictaion& voice) {
             if (voice.speedMouse >= 1) voice.changeSpeed(voice.speedMouse - 1);
         })},
        {{"High speed", "Maximum speed"}, always, speedOrDirection([](VoiceDictaion& voice) {
             voice.changeSpeed(6);
         })},
        {{"Low speed", "Minimum speed"}, always, speedOrDirection([](VoiceDictaion& voice) {
             voice.changeSpeed(0);
         })},
        {{"Stop", "Stop moving"},
         [] { return sharedVoiceDictaion().timer.isActive(); },
         [](const QString&) { sharedVoiceDictaion().stopPointerMotion(); },
         platform::CommandRisk::Stops},
        {{"Move right"},
         noPointerMode,
         [](const QString&) { sharedVoiceDictaion().startMovingRight(); }},
        {{"Move left"},
         noPointerMode,
         [](const QString&) { sharedVoiceDictaion().startMovingLeft(); }},
        {{"Move up"}, noPointerMode, [](const QString&) { sharedVoiceDictaion().startMovingUp(); }},
        {{"Move down"},
         noPointerMode,
         [](const QString&) { sharedVoiceDictaion().startMovingDown(); }},
        {gridKeys(), always,
         [](const QString& key) {
             // "Go to C 7": column letter and row number.
             const QStringList parts = key.split(' ');
             sharedVoiceDictaion().moveToGridCell(parts[2][0].unicode() - 'A' + 1,
                                                  parts[3].toInt());
         }},
        {{"Show grid"}, always, [](const QString&) { sharedStanderdMouse().showOverlay(false); }},
        {{"Show labels", "Show grid labels"},
         always,
         [](const QString&) { sharedStanderdMouse().showGridLabels(); }},
        {{"Show cross bars"},
         always,
         [](const QString&) { sharedStanderdMouse().showOverlay(true); }},
        {{"Hide grid"}, always, [](const QString&) { sharedStanderdMouse().closeGridWindow(); }},
        {{"Hide cross bars"},
         always,
         [](const QString&) { sharedStanderdMouse().closeXYBarWindow(); }},
        {{"Pause auto click", "Resume auto click", "Select left click", "Select right click",
          "Select double click", "Select drag and drop"},
         [] { return bool(hub().autoClickCompletionHandler); },
         [](const QString& key) { hub().autoClickCompletionHandler(key); }},
        {letterAndDigitKeys(), always,
         [](const QString& key) { sharedKeyBoardVoice().pressKey(key); },
         platform::CommandRisk::SendsKey},
        {navigationKeys(), always,
         [](const QString& key) { sharedKeyBoardVoice().pressNavigationKey(key); },
         platform::CommandRisk::SendsKey},
        {{"caps lock on", "caps lock off"},
         always,
         [](const QString& key) { sharedKeyBoardVoice().holdOrReleaseKey(key); },
         platform::CommandRisk::SendsKey},
        {punctuationKeys(), always,
         [](const QString& key) { sharedKeyBoardVoice().pressPunctuation(key); },
         platform::CommandRisk::SendsKey},
        mediaKeyRow("Decrease brightness", 3),
        mediaKeyRow("Increase brightness", 2),
        windowOverviewRow("Switch Apps", "Mission"),
        windowOverviewRow("Open Apps Menu", "launchpad"),
        mediaKeyRow("Increase keyboard backlight", 21),
        mediaKeyRow("Decrease keyboard backlight", 22),
        mediaKeyRow("previous", 18),
        mediaKeyRow("play", 16),
        mediaKeyRow("next", 17),
        mediaKeyRow("mute", 7),
        mediaKeyRow("Decrease volume", 1),
        mediaKeyRow("Increase volume", 0),
        {{"Show voice commands"}, always, [](const QString&) { openVoiceCommandPage(); }},
    };
    return rows;
}

}  // namespace

void dispatchVoiceCommand(const QString& key) {
    for (const Row& row : dispatchTable()) {
        if (!row.keys.contains(key)) continue;
        if (row.condition()) row.action(key);
        return;
    }
}

platform::CommandRisks voiceCommandRisks(int tag) {
    platform::CommandRisks risks;
    for (const auto& entry : voicePhraseTable(tag)) {
        const QString key = QString::fromUtf8(entry.key);
        for (const Row& row : dispatchTable())
            if (row.keys.contains(key)) {
                if (row.risk != platform::CommandRisk::Ordinary)
                    risks.insert(QString::fromUtf8(entry.phrase), row.risk);
                break;
            }
    }
    return risks;
}

void openVoiceCommandPage() {
    openHelpPage(HelpPage::voiceCommands);
    sharedStanderdMouse().closeSettingsWindow();
    if (toolbarPopover) toolbarPopover->performClose();
}
