#include "Screens/SharedObjects.h"

#include "Screens/ModeState.h"
#include "Screens/Radar/RadarController.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/keyboard/KeyboardWC.h"
#include "Screens/scanning-bars/XYMouseVC.h"

platform::Popover* toolbarPopover = nullptr;
platform::Popover* colorPickerPopover = nullptr;

QPointer<XYMouseVC> xyModeWindowController;
QPointer<RadarController> radarWindowController;
QPointer<KeyboardWC> keyboardWindowController;

platform::StatusItem* xyStatusItem = nullptr;
platform::StatusItem* radarStatusItem = nullptr;
platform::StatusItem* handFreeStatusItem = nullptr;
platform::StatusItem* voiceStatusItem = nullptr;
platform::StatusItem* speechStatusItem = nullptr;
platform::StatusItem* keyboardStatusItem = nullptr;

void setStatusImage(platform::StatusItem* item, const QString& imageName) {
    if (item) item->setImageNamed(imageName);
}

void closeToolbarPopover() {
    // The toolbar stays the popover's content: it owns the mode switch until the next one.
    if (toolbarPopover) toolbarPopover->performClose();
    settingsWindowOpen = false;
    sharedStanderdMouse().closeSettingsWindow();
}

void closeColorPickerPopover() {
    if (!colorPickerPopover) return;
    colorPickerPopover->performClose();
    colorPickerPopover->setContentViewController(nullptr);
}
