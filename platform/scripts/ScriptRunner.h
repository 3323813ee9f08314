#pragma once

#include <QString>

namespace platform {

// Runs the program's own scripts, by name.
class ScriptRunner {
  public:
    virtual ~ScriptRunner() = default;

    // Starts the script without waiting for it. False when `name` is not one of the program's
    // scripts, the script is missing or it could not start.
    virtual bool runScriptResource(const QString& name) = 0;
};

}  // namespace platform
