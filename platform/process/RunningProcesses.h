#pragma once

#include <QString>

#include <sys/types.h>

#include <chrono>
#include <vector>

namespace platform {

// The processes of this user that have `name` as their command name (at most 15 characters, as
// the kernel keeps it), however they were started; with `thisDisplay`, only those that work on
// this program's X display, as a screen reader and its speech server of this session do.
std::vector<pid_t> userProcessesNamed(const QString& name, bool thisDisplay = false);
bool userRunsProcessNamed(const QString& name);

// Asks each of `pids` still named `name` to end (SIGTERM), and kills those still named so
// `grace` later: by the event loop's timer, or, at the program's end when no event loop runs
// any more (`waitHere`), waiting here.
void endUserProcesses(const std::vector<pid_t>& pids, const QString& name,
                      std::chrono::milliseconds grace, bool waitHere);

}  // namespace platform
