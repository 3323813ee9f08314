#pragma once

class QObject;

// What the settings window asks of the application delegate: the toolbar popover shown again
// (laid out anew after a change of direction) and the colour popover under a button.
class PopoverHost {
  public:
    virtual ~PopoverHost() = default;
    virtual void showToolbarPopover() = 0;
    // Nothing when the sender is not a button.
    virtual void showColorPickerPopover(QObject* sender) = 0;
};

// The running application's delegate; null before it exists and in tests that install none.
extern PopoverHost* popoverHost;
