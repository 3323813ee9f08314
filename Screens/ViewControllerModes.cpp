// The toolbar's own pointer-mode routines.
#include "Screens/CommonFunctions.h"
#include "Screens/MainStoryboard.h"
#include "Screens/ModeState.h"
#include "Screens/Radar/RadarController.h"
#include "Screens/SharedObjects.h"
#include "Screens/ViewController.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/scanning-bars/XYMouseVC.h"
#include "platform/Platform.h"

void ViewController::clearPointerModes() {
    xyModeOn = radarModeOn = handsFreeModeOn = false;
    sharedStanderdMouse().closeSettingsWindow();
    for (auto* button :
         {handsFreeModeBtn.data(), xyModeBtn.data(), radaraModeBtn.data(), helpBtn.data()})
        tintButton(button, false);
    for (auto* button :
         {handsFreeModeBtn.data(), xyModeBtn.data(), radaraModeBtn.data(), helpBtn.data()})
        if (button) button->setChecked(false);
}

void ViewController::startHandsFreeMode() {
    // The camera's controller comes first: a start that cannot work (no camera) leaves every
    // window and mode as it was.
    auto* camera = mainStoryboard().instantiateController("CameraViewController");
    if (!camera) {
        setSelectedOn(handsFreeModeBtn, handsFreeModeOn);
        if (!handsFreeModeOn && !xyModeOn && !radarModeOn)
            sharedStanderdMouse().applyAutoClickSetting();
        return;
    }
    stopVoicePointerMotion();
    if (xyModeOn)
        stopXYMode();
    else if (radarModeOn)
        stopRadarMode();
    clearPointerModes();
    setSelectedOn(handsFreeModeBtn, true);
    handsFreeModeOn = true;
    setStatusImage(handFreeStatusItem, "toolBarHandFreeModeActive");
    closeToolbarPopover();
    auto& standardMouse = sharedStanderdMouse();
    standardMouse.closeSettingsWindow();
    standardMouse.showHandsFreeOverlays();
    standardMouse.releaseDwellOverlay();
    // The camera loop runs on the main queue's timer; this returns at once. The controller
    // comes from the camera module, so it is reached through its meta-object.
    if (!QMetaObject::invokeMethod(camera, "viewDidLoad")) {
        camera->deleteLater();
        handsFreeEnded();
    }
}

void ViewController::stopHandsFreeMode() {
    handsFreeModeOn = false;
    clearPointerModes();
    setStatusImage(handFreeStatusItem, "toolBarHandFreeModeDeactive");
    auto& standardMouse = sharedStanderdMouse();
    standardMouse.closeGridAndXYBarWindows();
    standardMouse.showStandardOverlays();
    platform::notifications().post("resetCam");
    pendingDwellOverlay_ = platform::scheduler().schedule(platform::seconds(0.6), [] {
        if (!xyModeOn && !radarModeOn) sharedStanderdMouse().applyAutoClickSetting();
    });
}

void ViewController::handsFreeEnded() {
    handsFreeModeOn = false;
    setSelectedOn(handsFreeModeBtn, false);
    setStatusImage(handFreeStatusItem, "toolBarHandFreeModeDeactive");
    if (!xyModeOn && !radarModeOn) {
        // The standard mouse is back, with the overlays its settings show.
        auto& standardMouse = sharedStanderdMouse();
        standardMouse.showStandardOverlays();
        standardMouse.applyAutoClickSetting();
    }
    platform::notifications().post("resetCam");
}

void ViewController::startRadarMode() {
    stopVoicePointerMotion();
    double delay = 0;
    if (xyModeOn) {
        stopXYMode();
    } else if (handsFreeModeOn) {
        stopHandsFreeMode();
        delay = 1.5;
    }
    pendingRadarWindow_ =
        platform::scheduler().schedule(platform::seconds(delay), [this] { openRadarWindow(); });
}

void ViewController::openRadarWindow() {
    settingsWindowOpen = false;
    clearPointerModes();
    auto& standardMouse = sharedStanderdMouse();
    standardMouse.keepDwellUnderScanningMode();
    standardMouse.closeGridAndXYBarWindows();
    closeToolbarPopover();
    standardMouse.closeSettingsWindow();
    radarWindowController = mainStoryboard().instantiate<RadarController>("RadarController");
    // Only a window that really exists makes the mode run.
    radarModeOn = radarWindowController != nullptr;
    setSelectedOn(radaraModeBtn, radarModeOn);
    setStatusImage(radarStatusItem,
                   radarModeOn ? "toolBarRadarModeActive" : "toolBarRadarModeDeactive");
    if (radarWindowController) radarWindowController->showWindow();
}

void ViewController::stopRadarMode() {
    pendingRadarWindow_.cancel();
    setStatusImage(radarStatusItem, "toolBarRadarModeDeactive");
    clearPointerModes();
    auto& standardMouse = sharedStanderdMouse();
    standardMouse.showStandardOverlays();
    if (radarWindowController) radarWindowController->closeRadar();
    standardMouse.closeRadarWindow();
    standardMouse.applyAutoClickSetting();
}

void ViewController::startXYMode() {
    stopVoicePointerMotion();
    if (radarModeOn)
        stopRadarMode();
    else if (handsFreeModeOn)
        stopHandsFreeMode();
    settingsWindowOpen = false;
    auto& standardMouse = sharedStanderdMouse();
    standardMouse.keepDwellUnderScanningMode();
    standardMouse.closeGridAndXYBarWindows();
    xyModeWindowController = mainStoryboard().instantiate<XYMouseVC>("XYMouseVC");
    xyModeOn = xyModeWindowController != nullptr;
    isXYModeOver = xyModeOn;
    setSelectedOn(xyModeBtn, xyModeOn);
    setStatusImage(xyStatusItem, xyModeOn ? "toolBarXYModeActive" : "toolBarXYModeDeactive");
    if (xyModeWindowController) xyModeWindowController->showWindow();
}

void ViewController::stopXYMode() {
    xyModeOn = false;
    clickFeedbackAllowed = true;
    setStatusImage(xyStatusItem, "toolBarXYModeDeactive");
    tintButton(xyModeBtn, false);
    isXYModeOver = false;
    if (xyModeWindowController) {
        xyModeWindowController->stopScanning();
        xyModeWindowController = nullptr;
    }
    sharedStanderdMouse().applyAutoClickSetting();
    syncButtons();
}
