// The hub's mode start and stop routines.
#include <iostream>

#include "Screens/AlertBox.h"
#include "Screens/CommonFunctions.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/Radar/RadarController.h"
#include "Screens/SharedObjects.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/keyboard/KeyboardWC.h"
#include "Screens/scanning-bars/XYMouseVC.h"
#include "Screens/voice/VoiceCommandPhrases.h"
#include "Screens/voice/VoiceDictaion.h"
#include "platform/Platform.h"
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
}

void CommonFunctions::openXYModeWindow() {
    settingsWindowOpen = false;
    sharedStanderdMouse().closeGridAndXYBarWindows();
    sharedStanderdMouse().keepDwellUnderScanningMode();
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
    standardMouse.keepDwellUnderScanningMode();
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
        auto& reader = platform::screenReader();
        reader.setEnabled(true);
        // Without a desktop session that follows the setting nothing speaks yet: the program
        // starts the screen reader itself.
        if (reader.isRunning()) return;
        if (reader.launch([hub = QPointer<CommonFunctions>(this)] {
                if (hub) hub->screenReaderEnded();
            })) {
            return;
        }
        std::cerr << "Speech over needs a screen reader, and none is installed.\n";
        timer.cancel();
        stopSpeechOver();
        showAlert(localizedString("Speech Over"),
                  localizedString("No screen reader is installed. Install Orca to have the "
                                  "screen read aloud."),
                  false, informationAlertType);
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
    // Only a setting that says off ends it; a desktop without the setting has no value to poll,
    // and the reader the program started reports its own end.
    if (platform::screenReader().isEnabled() != false) return;
    speechOverEnded();
}

void CommonFunctions::screenReaderEnded() {
    if (!speechOverOn || platform::screenReader().isRunning()) return;
    pendingPoll_.cancel();
    speechOverEnded();
}

void CommonFunctions::speechOverEnded() {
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
    if (keyboardWindowController) {
        connect(keyboardWindowController, &platform::WindowController::closedFromFrame, this,
                &CommonFunctions::hideKeyboard);
        keyboardWindowController->showWindow();
    }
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
    voice.listeningEnded = [this](const platform::ListeningFailure& failure) {
        stopVoiceCommands();
        showVoiceFailure(failure);
    };
    if (voice.startListening()) return true;
    showVoiceFailure(voice.failure);
    return false;
}

void CommonFunctions::showVoiceFailure(const platform::ListeningFailure& failure) {
    using Cause = platform::ListeningFailure::Cause;
    std::cerr << "Voice commands cannot listen: " << failure.kind().toStdString() << "\n";
    QString message;
    // Where the microphone is the trouble, OK opens the desktop's sound settings (type 2);
    // elsewhere nothing the desktop offers helps, and OK only closes.
    bool soundSettingsHelp = false;
    switch (failure.cause) {
        case Cause::None:
        case Cause::NoRecognition:
            message = localizedString(
                "Voice commands cannot listen: this desktop offers no speech recognition. "
                "Install PocketSphinx with its English model (the package pocketsphinx-en-us), "
                "then turn voice commands on again.");
            break;
        case Cause::NoSpeechModel:
            message = localizedString(
                          "Voice commands cannot listen: there is no speech model for %1. To give "
                          "voice commands in English, choose English as the interface language "
                          "in the settings' General pane. A speech model for %1 can be named in "
                          "the preference \"speechModelFolders\".")
                          .arg(localizedString(voicePhraseLanguageName(failure.subject)));
            break;
        case Cause::SpeechModelUnusable:
            message = localizedString(
                          "Voice commands cannot listen: the speech model in %1 cannot be loaded "
                          "(%2). Install it again, or name another model's folder in the "
                          "preference \"speechModelFolders\", then turn voice commands on again.")
                          .arg(leftToRight(failure.subject), localizedString(failure.detail));
            break;
        case Cause::NoSoundServer:
            soundSettingsHelp = true;
            message = localizedString(
                "Voice commands cannot listen: no sound server runs, so no microphone can be "
                "heard. Start the desktop's sound server (PipeWire or PulseAudio), then turn "
                "voice commands on again.");
            break;
        case Cause::NoMicrophone:
            soundSettingsHelp = true;
            message = localizedString(
                "Voice commands cannot listen: no microphone was found. Connect a microphone or "
                "choose one in the desktop's sound settings, then turn voice commands on again.");
            break;
        case Cause::MicrophoneStopped:
            soundSettingsHelp = true;
            message = localizedString(
                "Voice commands stopped listening: the microphone stopped sending sound. Check "
                "that it is connected, then turn voice commands on again.");
            break;
        case Cause::AudioFileUnusable:
            message = localizedString(
                          "Voice commands cannot listen: the sound file %1 named in the preference "
                          "\"speechAudioFile\" %2. Name a 16 kHz mono 16-bit WAV file there, or "
                          "remove the preference to listen to the microphone.")
                          .arg(leftToRight(failure.subject), localizedString(failure.detail));
            break;
    }
    if (soundSettingsHelp)
        message += " " + localizedString("OK opens the desktop's sound settings.");
    showAlert(localizedString("Enable dictation") + "!", message, soundSettingsHelp,
              soundSettingsHelp ? 2 : informationAlertType);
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

bool CommonFunctions::runScriptResource(const QString& name,
                                        platform::ScriptRunner::Finished finished) {
    closeToolbarPopover();
    sharedStanderdMouse().closeSettingsWindow();
    if (platform::scriptRunner().runScriptResource(name, std::move(finished))) return true;
    std::cout << "The script " << name.toStdString() << " could not run." << std::endl;
    return false;
}
