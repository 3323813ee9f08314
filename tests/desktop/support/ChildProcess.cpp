#include "tests/desktop/support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>
#include <utility>

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPollInterval = std::chrono::milliseconds(10);

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, Output output) {
    int fds[2] = {-1, -1};
    if (output == Output::Pipe && pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    start(argv, fds[1]);
    if (fds[1] >= 0) close(fds[1]);
    pipe_ = fds[0];
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& logFile) {
    const int fd = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot open " + logFile);
    start(argv, fd);
    close(fd);
}

ChildProcess::~ChildProcess() {
    stop();
    if (pipe_ >= 0) close(pipe_);
}

void ChildProcess::start(const std::vector<std::string>& argv, int outputFd) {
    // Everything the child needs is built before fork: only async-signal-safe calls follow it.
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        setpgid(0, 0);
        const int null = open("/dev/null", O_RDWR);
        const int output = outputFd >= 0 ? outputFd : null;
        dup2(null, STDIN_FILENO);
        dup2(output, STDOUT_FILENO);
        dup2(output, STDERR_FILENO);
        execvp(args[0], args.data());
        _exit(127);
    }
    // Also here, so that a stop right after the start already reaches the group.
    setpgid(pid_, pid_);
}

std::string ChildProcess::readLine(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (pipe_ >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{pipe_, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
        char c = 0;
        if (read(pipe_, &c, 1) != 1) break;
        if (c == '\n') return std::exchange(partLine_, {});
        partLine_ += c;
    }
    return {};
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!status_) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (Clock::now() >= deadline) break;
        std::this_thread::sleep_for(kPollInterval);
    }
    return status_;
}

bool ChildProcess::running() {
    return pid_ > 0 && !wait(std::chrono::milliseconds(0));
}

bool ChildProcess::stop(std::chrono::milliseconds grace) {
    if (pid_ <= 0) return false;
    const bool wasRunning = running();
    kill(-pid_, SIGTERM);
    if (!wait(grace)) {
        kill(-pid_, SIGKILL);
        wait(std::chrono::seconds(5));
    }
    kill(-pid_, SIGKILL);
    pid_ = -1;
    return wasRunning;
}

}  // namespace desktop
