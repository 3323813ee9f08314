#pragma once

#include <QString>

#include <functional>

namespace platform {

// Runs the program's own scripts, by name.
class ScriptRunner {
  public:
    virtual ~ScriptRunner() = default;

    // Told on the main thread, once the script has ended, whether it ended with status 0.
    using Finished = std::function<void(bool succeeded)>;

    // Starts the script without waiting for it. False when `name` is not one of the program's
    // scripts or the script is missing; whether it could start and how it ended, `finished`
    // hears, never before this returns.
    virtual bool runScriptResource(const QString& name, Finished finished = {}) = 0;
};

}  // namespace platform
