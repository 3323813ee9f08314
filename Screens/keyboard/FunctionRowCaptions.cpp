#include "Screens/keyboard/FunctionRowCaptions.h"

const std::array<FunctionKeyCaption, functionKeyCount> functionKeyCaptions{{
    {"F1", "F1Icon", "Decrease brightness"},
    {"F2", "F2Icon", "Increase brightness"},
    {"F3", "F3Icon", "Switch Apps"},
    {"F4", "F4Icon", "Open Apps Menu"},
    {"F5", "F5Icon", "Decrease Keyboard Backlight"},
    {"F6", "F6Icon", "Increase Keyboard Backlight"},
    {"F7", "F7Icon", "Previous"},
    {"F8", "F8Icon", "Play"},
    {"F9", "F9Icon", "Next"},
    {"F10", "F10Icon", "Mute"},
    {"F11", "F11Icon", "Decrease Volume"},
    {"F12", "F12Icon", "Increase Volume"},
}};
