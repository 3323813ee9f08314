#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>

namespace platform {

// A program started by a ProcessLauncher. Destroying it ends the program, if it still runs, as
// end() does, and drops its `finished` callback.
class RunningProcess {
  public:
    // A program asked to end gets this long before it is killed.
    static constexpr std::chrono::milliseconds endGrace{500};

    virtual ~RunningProcess() = default;
    // Asks the program to end (SIGTERM) and kills it if it still runs `endGrace` later, never
    // waiting; `finished` runs once it has ended.
    virtual void end() = 0;
    // At the program's own end, when no event loop runs any more: ends the program as end() does
    // and waits until it has, up to `endGrace` and a moment for the kill; whether it ended.
    virtual bool endNow() = 0;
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
