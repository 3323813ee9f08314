#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace platform {

// A program started by a ProcessLauncher. Destroying it ends the program, if it still runs,
// and drops its `finished` callback.
class RunningProcess {
  public:
    virtual ~RunningProcess() = default;
};

// Starts the desktop's programs by name with fixed argument lists, never through a shell, and
// never waits for them: the outcome comes back on the main thread.
class ProcessLauncher {
  public:
    enum class Outcome { Succeeded, Failed, NotStarted };
    using Finished = std::function<void(Outcome)>;

    virtual ~ProcessLauncher() = default;

    // Whether `program` is an executable on the search path.
    virtual bool isInstalled(const QString& program) const = 0;
    // Starts `program`; `finished` runs once it has ended (Succeeded: exit status 0) or could
    // not start, never before this returns.
    [[nodiscard]] virtual std::unique_ptr<RunningProcess> start(const QString& program,
                                                                const QStringList& arguments,
                                                                Finished finished) = 0;

    // The launcher of real processes.
    static ProcessLauncher& desktop();
};

}  // namespace platform
