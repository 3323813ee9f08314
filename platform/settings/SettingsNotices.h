#pragma once

#include <string>

namespace platform::settingsNotices {

// Posted by the settings store and the preference files when saved settings could not be used as
// they were. User info: "file", "reason", "movedTo" when the file was moved aside,
// "tableMovedTo" when only one table of it was renamed aside inside it, and
// "inMemory" = true when the settings live in memory only, so changes are not kept, and
// "busy" = true when nothing was reset: the file was held by another program all along, and
// "used" = true when the file is left as it is and its settings are used all the same, only
// changes cannot be saved to it.
inline const std::string reset = "settingsReset";
// Posted when a store in use by another program past the start's wait is free at last: its
// records hold the file's settings now, with the changes made meanwhile, and saves reach the
// file. User info: "file".
inline const std::string available = "settingsAvailable";
// Posted at every failed save of the settings store. User info: "reason".
inline const std::string saveFailed = "settingsSaveFailed";

}  // namespace platform::settingsNotices
