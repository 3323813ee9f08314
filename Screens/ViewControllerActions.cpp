// The toolbar's button actions, keys and the mode switch.
#include <QMouseEvent>

#include <iostream>

#include "Screens/AlertBox.h"
#include "Screens/ColorPalette.h"
#include "Screens/CommonFunctions.h"
#include "Screens/HelpPages.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/SharedObjects.h"
#include "Screens/ViewController.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/scanning-bars/XYMouseVC.h"
#include "Screens/settings/SettingWindowController.h"
#include "Screens/voice/VoiceDictaion.h"
#include "platform/Platform.h"
#include "platform/bundle/Bundle.h"
#include "platform/speech/SpeechCommandRecognizer.h"

namespace {

void saveSettings() {
    if (auto error = platform::settingsStore().save())
        std::cerr << "Saving the settings failed: " << *error << "\n";
}

}  // namespace

void ViewController::handsFreeMode_Action(QToolButton* sender) {
    sender->isChecked() ? startHandsFreeMode() : stopHandsFreeMode();
}

void ViewController::xyMode_Action(QToolButton* sender) {
    auto& hub = sharedCommonFunctions();
    if (sender->isChecked())
        hub.startXYMode();
    else if (hub.completionHandler)
        hub.completionHandler(true, VoiceCommandEnum::STOPMODE, true);
}

void ViewController::radarMode_Action(QToolButton* sender) {
    sender->isChecked() ? startRadarMode() : stopRadarMode();
}

void ViewController::moicrophone_Action(QToolButton* sender) {
    auto& hub = sharedCommonFunctions();
    if (sender->isChecked()) {
        // On only while a recogniser really listens; the hub says why when it cannot.
        if (hub.listenForVoiceCommands()) {
            tintButton(sender, true);
            voiceCommandsOn = true;
            setStatusImage(voiceStatusItem, "toolBarVoiceActive");
        } else {
            sender->setChecked(false);
            tintButton(sender, false);
        }
    } else {
        voiceCommandsOn = false;
        setStatusImage(voiceStatusItem, "toolBarVoiceDeactive");
        tintButton(sender, false);
        sharedVoiceDictaion().stopListening();
    }
    platform::notifications().post("VoiceOnOffSetting");
    if (hub.voiceCommandModel) hub.voiceCommandModel->enableVoice = sender->isChecked() ? 1 : 0;
    saveSettings();
    hideKeyboardAndButton();
}

void ViewController::speechOver_Action(QToolButton*) {
    auto& hub = sharedCommonFunctions();
    speechOverOn ? hub.stopSpeechOver() : hub.startSpeechOver();
    hideKeyboardAndButton();
}

void ViewController::keyboard_Action(QToolButton*) {
    auto& hub = sharedCommonFunctions();
    keyboardShown ? hub.hideKeyboard() : hub.showKeyboard();
}

void ViewController::openSettingsWindow() {
    setSelectedOn(settingBtn, true);
    isSettingsOver = false;
    settingsWindowOpen = true;
    auto& defaults = platform::preferences().standard();
    defaults.setValue("xValue", geometry().x());
    defaults.setValue("width", geometry().width());
    defaults.synchronize();
    showSettingsWindow();
}

void ViewController::setting_Action(QToolButton* sender) {
    if (sender->isChecked()) {
        openSettingsWindow();
    } else {
        tintButton(sender, false);
        isSettingsOver = true;
        settingsWindowOpen = false;
        sharedStanderdMouse().closeSettingsWindow();
    }
    hideKeyboardAndButton();
}

void ViewController::help_Action(QToolButton* sender) {
    sender->setChecked(false);
    hideKeyboardAndButton();
    if (!openUserGuide()) return;
    settingsWindowOpen = false;
    closeToolbarPopover();
}

bool ViewController::openUserGuide() {
    return openHelpPage(HelpPage::userGuide);
}

void ViewController::close_Action(QToolButton* sender) {
    tintButton(sender, true);
    if (isXYModeOver) {
        tintButton(xyModeBtn, false);
        if (xyModeWindowController) xyModeWindowController->stopScanning();
    }
    sharedCommonFunctions().showAlert(localizedString("Close App"),
                                      localizedString("Are you sure you want to close App?"), true,
                                      0);
}

void ViewController::mousePressEvent(QMouseEvent* event) {
    std::cout << "mouse down at " << event->position().x() << ", " << event->position().y()
              << std::endl;
}

bool ViewController::runScriptResource(const QString& name) {
    return sharedCommonFunctions().runScriptResource(name);
}

void ViewController::handleToolbarCommand(bool on, VoiceCommandEnum command, bool pointerGroup) {
    using C = VoiceCommandEnum;
    if (pointerGroup) {
        if (!on) return;
        switch (command) {
            case C::XYMODE:
                startXYMode();
                break;
            case C::RADARMODE:
                startRadarMode();
                break;
            case C::HANDSFREEMODE:
                startHandsFreeMode();
                break;
            case C::STOPMODE: {
                // A mode still waiting to open is the one being stopped.
                const bool wasStarting = pendingRadarWindow_.isActive();
                pendingRadarWindow_.cancel();
                if (sharedCommonFunctions().cancelPendingStarts() || wasStarting) break;
                if (xyModeOn)
                    stopXYMode();
                else if (radarModeOn)
                    stopRadarMode();
                else if (handsFreeModeOn)
                    stopHandsFreeMode();
                else
                    stopVoicePointerMotion();
                break;
            }
            default:
                break;
        }
        return;
    }
    auto& hub = sharedCommonFunctions();
    switch (command) {
        case C::SPEECHOVER:
            // The toolbar's own switch: the hub starts the screen reader or says why not.
            if (on != speechOverOn) speechOver_Action(speechOverBtn);
            break;
        case C::KEYBOARD:
            on ? hub.showKeyboard() : hub.hideKeyboard();
            tintButton(keyboardBtn, on);
            break;
        case C::SETTING:
            if (on)
                openSettingsWindow();
            else
                sharedStanderdMouse().closeSettingsWindow();
            break;
        default:
            break;
    }
}
