#pragma once

#include <QPointF>
#include <QString>

#include <functional>
#include <optional>

// The program's cross-cutting state, read and written on the main thread by every screen.

// A pointer mode's on/off flag. Every change is told to `pointerModesChanged`, so what follows
// the running pointer mode (the stop key's grab) needs no polling.
class PointerModeFlag {
  public:
    PointerModeFlag() = default;
    PointerModeFlag(const PointerModeFlag&) = default;
    PointerModeFlag& operator=(bool on);
    PointerModeFlag& operator=(const PointerModeFlag& other) { return *this = bool(other); }
    operator bool() const { return on_; }

  private:
    bool on_ = false;
};

// Which pointer mode runs and which auxiliary windows are up.
extern PointerModeFlag xyModeOn;
extern PointerModeFlag radarModeOn;
extern PointerModeFlag handsFreeModeOn;
// Called after a pointer-mode flag has changed; empty while nothing follows them.
extern std::function<void()> pointerModesChanged;
extern bool voiceCommandsOn;
extern bool speechOverOn;
extern bool keyboardShown;
extern bool settingsWindowOpen;
extern bool autoKeyboardOn;
extern bool alertShowing;
extern bool clickFeedbackAllowed;
extern bool appInitializerSetUpDone;

// Sticky modifier keys of the on-screen keyboard.
extern bool isShiftOn;
extern bool isFnOn;
extern bool isCapsLockOn;
extern bool isOptionOn;
extern bool isControlOn;
extern bool isCommandOn;

// Copy of the interface-language tag for the voice phrase lists.
extern int languageTag;
extern int xyTimerGeneration;
extern int autoKeyboardClickCount;
// Pointer position of the last click on a text element.
extern std::optional<QPointF> autoKeyboardAnchor;
// Origin of the on-screen keyboard window, bottom-left screen coordinates.
extern std::optional<QPointF> keyboardWindowOrigin;
// The frontmost application recorded with the anchor.
extern QString lastTextElementApplication;

// Puts every value back to what it is at launch.
void resetModeState();
