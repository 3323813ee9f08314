#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// A program the test starts, in a process group of its own so that whatever it starts in turn
// (a session bus activates services) stops with it. Its output goes to a log file, to
// /dev/null, or to a pipe the test reads. Throws std::runtime_error when it cannot start.
class ChildProcess {
  public:
    enum class Output { Discard, Pipe };

    explicit ChildProcess(const std::vector<std::string>& argv, Output output = Output::Discard);
    ChildProcess(const std::vector<std::string>& argv, const std::string& logFile);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // One line of piped output, without its newline; empty when none came in time. A line cut
    // by the timeout is kept for the next call.
    std::string readLine(std::chrono::milliseconds timeout);
    // The exit status once the process has ended within `timeout`; 128 + N for signal N.
    std::optional<int> wait(std::chrono::milliseconds timeout);
    bool running();
    // SIGTERM to the group, SIGKILL after `grace`; whatever is left of the group is killed.
    // Returns whether the process was still running when asked to stop.
    bool stop(std::chrono::milliseconds grace = std::chrono::seconds(2));

  private:
    void start(const std::vector<std::string>& argv, int outputFd);

    pid_t pid_ = -1;
    int pipe_ = -1;
    std::string partLine_;
    std::optional<int> status_;
};

}  // namespace desktop
