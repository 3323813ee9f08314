#pragma once

#include <optional>

// The command carried by the mode switch.
enum class VoiceCommandEnum {
    XYMODE = 0,
    RADARMODE = 1,
    HANDSFREEMODE = 2,
    STOPMODE = 3,
    SPEECHOVER = 4,
    KEYBOARD = 5,
    SETTING = 6,
    HELP = 7,
    CLOSE = 8,
};

// No command for integers outside 0 to 8.
inline std::optional<VoiceCommandEnum> voiceCommandFromInt(int value) {
    if (value < 0 || value > static_cast<int>(VoiceCommandEnum::CLOSE)) return std::nullopt;
    return static_cast<VoiceCommandEnum>(value);
}
