// The hub's mode start and stop routines.
#include <iostream>

#include "Screens/CommonFunctions.h"
#include "Screens/ModeState.h"
#include "Screens/Radar/RadarController.h"
#include "Screens/SharedObjects.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/keyboard/KeyboardWC.h"
#include "Screens/scanning-bars/XYMouseVC.h"
#include "Screens/voice/VoiceDictaion.h"
#include "platform/Platform.h"
#include "platform/bundle/Bundle.h"
#include "platform/screenreader/ScreenReader.h"
#include "platform/scripts/ScriptRunner.h"

namespace {

void post(const char* name) {
    platform::notifications().post(name);
}

void stopVoicePointerMotion() {
    if (voiceCommandsOn) sharedVoiceDictaion().stopPointerMotion();
}

void saveSettings() {
    if (auto error = platform::settingsStore().save())
        std::cerr << "Saving the settings failed: " << *error << "\n";
}

}  // namespace

void CommonFunctions::startXYMode() {
    stopVoicePointerMotion();
    if (radarModeOn)
        stopRadarMode();
    else if (handsFreeModeOn && completionHandler)
        completionHandler(true, VoiceCommandEnum::STOPMODE, true);
    pendingXYWindow_ =
        platform::scheduler().schedule(platform::seconds(0.2), [this] { openXYModeWindow(); });
    sharedStanderdMouse().releaseDwellOverlay();
}

void CommonFunctions::openXYModeWindow() {
    settingsWindowOpen = false;
    sharedStanderdMouse().closeGridAndXYBarWindows();
    sharedStanderdMouse().releaseDwellOverlay();
    xyModeWindowController = storyBoard.instantiate<XYMouseVC>("XYMouseVC");
    // Only a window that really exists makes the mode run.
    xyModeOn = xyModeWindowController != nullptr;
    setStatusImage(xyStatusItem, xyModeOn ? "toolBarXYModeActive" : "toolBarXYModeDeactive");
    if (xyModeWindowController) xyModeWindowController->showWindow();
}

void CommonFunctions::stopXYMode() {
    pendingXYWindow_.cancel();
    clickFeedbackAllowed = true;
    xyModeOn = false;
    setStatusImage(xyStatusItem, "toolBarXYModeDeactive");
    if (xyModeWindowController) xyModeWindowController->stopScanning();
    sharedStanderdMouse().showStandardOverlays();
    sharedStanderdMouse().applyAutoClickSetting();
}

void CommonFunctions::startRadarMode() {
    stopVoicePointerMotion();
    if (xyModeOn)
        stopXYMode();
    else if (handsFreeModeOn && completionHandler)
        completionHandler(true, VoiceCommandEnum::STOPMODE, true);
    pendingRadarWindow_ =
        platform::scheduler().schedule(platform::Duration::zero(), [this] { openRadarWindow(); });
}

void CommonFunctions::openRadarWindow() {
    settingsWindowOpen = false;
    auto& standardMouse = sharedStanderdMouse();
    standardMouse.closeGridAndXYBarWindows();
    standardMouse.releaseDwellOverlay();
    closeToolbarPopover();
    standardMouse.closeSettingsWindow();
    radarWindowController = storyBoard.instantiate<RadarController>("RadarController");
    radarModeOn = radarWindowController != nullptr;
    setStatusImage(radarStatusItem,
                   radarModeOn ? "toolBarRadarModeActive" : "toolBarRadarModeDeactive");
    if (radarWindowController) radarWindowController->showWindow();
}

void CommonFunctions::stopRadarMode() {
    pendingRadarWindow_.cancel();
    radarModeOn = false;
    setStatusImage(radarStatusItem, "toolBarRadarModeDeactive");
    auto& standardMouse = sharedStanderdMouse();
    standardMouse.showStandardOverlays();
    if (radarWindowController) radarWindowController->closeRadar();
    standardMouse.closeRadarWindow();
    standardMouse.applyAutoClickSetting();
}

void CommonFunctions::startSpeechOver() {
    const auto delay = platform::seconds(handsFreeModeOn ? 1.0 : 0.0);
    pendingScreenReader_ = platform::scheduler().schedule(delay, [this] {
        setStatusImage(speechStatusItem, "toolBarSpeechActive");
        if (platform::screenReader().setEnabled(true)) return;
        // No screen reader to switch on: speech over is not running after all.
        pendingPoll_.cancel();
        timer.cancel();
        speechOverOn = false;
        setStatusImage(speechStatusItem, "toolBarSpeechDeactive");
        post("SpeechOverOnOff");
    });
    speechOverOn = true;
    post("SpeechOverOnOff");
    // One poll at a time: a start within 3 s of another replaces its poll.
    timer.cancel();
    pendingPoll_ = platform::scheduler().schedule(platform::seconds(3.0), [this] {
        timer =
            platform::scheduler().repeat(platform::seconds(0.1), [this] { pollVoiceOverState(); });
    });
}

void CommonFunctions::pollVoiceOverState() {
    if (platform::screenReader().isEnabled().value_or(false)) return;
    timer.cancel();
    speechOverOn = false;
    setStatusImage(speechStatusItem, "toolBarSpeechDeactive");
    post("SpeechOverOnOff");
}

void CommonFunctions::stopSpeechOver() {
    pendingScreenReader_.cancel();
    pendingPoll_.cancel();
    setStatusImage(speechStatusItem, "toolBarSpeechDeactive");
    platform::screenReader().setEnabled(false);
    speechOverOn = false;
    post("SpeechOverOnOff");
}

void CommonFunctions::showKeyboard() {
    if (hasSystemLocked) return;
    if (keyboardWindowController) {
        keyboardWindowController->close();
        keyboardWindowController = nullptr;
    }
    keyboardWindowController = storyBoard.instantiate<KeyboardWC>("KeyboardWC");
    keyboardShown = keyboardWindowController != nullptr;
    if (keyboardWindowController) keyboardWindowController->showWindow();
    setStatusImage(keyboardStatusItem,
                   keyboardShown ? "toolBarKeyboardActive" : "toolBarKeyboardDeactive");
    post("KeyboardOnOff");
}

void CommonFunctions::hideKeyboard() {
    if (!keyboardShown) return;
    if (keyboardWindowController) keyboardWindowController->close();
    keyboardShown = false;
    setStatusImage(keyboardStatusItem, "toolBarKeyboardDeactive");
    post("KeyboardOnOff");
}

bool CommonFunctions::listenForVoiceCommands() {
    auto& voice = sharedVoiceDictaion();
    voice.listeningEnded = [this](const QString& reason) {
        stopVoiceCommands();
        showVoiceFailure(reason);
    };
    if (voice.startListening()) return true;
    showVoiceFailure(voice.failureReason);
    return false;
}

void CommonFunctions::showVoiceFailure(const QString& reason) {
    showAlert(platform::Bundle::main().localizedString("Enable dictation") + "!",
              "Voice commands cannot listen: " + reason + ".", false, 0);
}

void CommonFunctions::startVoiceCommands() {
    // Shown as on only while a recogniser really listens.
    voiceCommandsOn = listenForVoiceCommands();
    setStatusImage(voiceStatusItem,
                   voiceCommandsOn ? "toolBarVoiceActive" : "toolBarVoiceDeactive");
    post("VoiceOnOff");
    post("VoiceOnOffSetting");
    if (voiceCommandModel) voiceCommandModel->enableVoice = voiceCommandsOn ? 1 : 0;
    saveSettings();
}

void CommonFunctions::stopVoiceCommands() {
    voiceCommandsOn = false;
    setStatusImage(voiceStatusItem, "toolBarVoiceDeactive");
    sharedVoiceDictaion().stopListening();
    post("VoiceOnOff");
    post("VoiceOnOffSetting");
    if (voiceCommandModel) voiceCommandModel->enableVoice = 0;
    saveSettings();
}

bool CommonFunctions::cancelPendingStarts() {
    const bool pending = pendingXYWindow_.isActive() || pendingRadarWindow_.isActive();
    pendingXYWindow_.cancel();
    pendingRadarWindow_.cancel();
    return pending;
}

bool CommonFunctions::runScriptResource(const QString& name) {
    closeToolbarPopover();
    sharedStanderdMouse().closeSettingsWindow();
    if (platform::scriptRunner().runScriptResource(name)) return true;
    std::cout << "The script " << name.toStdString() << " could not run." << std::endl;
    return false;
}
