#pragma once

#include <QString>

namespace platform {

// The file name of a preference domain: named for what it holds where the domain carries the
// other platform's name ("keyboard.json" for "com.apple.HIToolbox.plist"), else the domain's
// name with every character that could leave the folder replaced.
QString preferenceFileName(const QString& domain);
// The name earlier versions gave the domain's file: always the domain's name, made safe.
QString formerPreferenceFileName(const QString& domain);

}  // namespace platform
