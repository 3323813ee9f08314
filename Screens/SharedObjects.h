#pragma once

#include <QPointer>

#include "platform/status/Popover.h"
#include "platform/status/StatusItem.h"

class XYMouseVC;
class RadarController;
class KeyboardWC;

// The popovers under the main status icon.
extern platform::Popover* toolbarPopover;
extern platform::Popover* colorPickerPopover;

// The running mode windows; empty while their mode is off (or never ran).
extern QPointer<XYMouseVC> xyModeWindowController;
extern QPointer<RadarController> radarWindowController;
extern QPointer<KeyboardWC> keyboardWindowController;

// The per-mode status icons, made by the application delegate; null before.
extern platform::StatusItem* xyStatusItem;
extern platform::StatusItem* radarStatusItem;
extern platform::StatusItem* handFreeStatusItem;
extern platform::StatusItem* voiceStatusItem;
extern platform::StatusItem* speechStatusItem;
extern platform::StatusItem* keyboardStatusItem;

// Sets a status icon's image; nothing when the icon does not exist.
void setStatusImage(platform::StatusItem* item, const QString& imageName);
// Closes the toolbar popover when there is one, and the settings window.
void closeToolbarPopover();
// Closes the colour-picker popover and drops its content.
void closeColorPickerPopover();
