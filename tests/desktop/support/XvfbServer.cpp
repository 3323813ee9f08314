#include "tests/desktop/support/XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace desktop {

namespace {

constexpr int kStartTimeoutMs = 10000;

// Reads the display number that Xvfb writes to -displayfd once it accepts connections.
std::string readDisplayNumber(int fd) {
    std::string number;
    while (true) {
        pollfd ready{fd, POLLIN, 0};
        if (poll(&ready, 1, kStartTimeoutMs) <= 0) return {};
        char c = 0;
        if (read(fd, &c, 1) != 1) return {};
        if (c == '\n') return number;
        number += c;
    }
}

// The resource database that clients read at connection, as xrdb leaves it on the root.
bool setResources(const std::string& displayName, const std::string& resources) {
    ::Display* display = XOpenDisplay(displayName.c_str());
    if (!display) return false;
    const Atom property = XInternAtom(display, "RESOURCE_MANAGER", False);
    XChangeProperty(display, DefaultRootWindow(display), property, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(resources.data()),
                    static_cast<int>(resources.size()));
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}

}  // namespace

XvfbServer::XvfbServer(const std::string& size, std::optional<int> dpi) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    // Everything the child needs is built before fork: only async-signal-safe calls follow it.
    const std::string fdArg = std::to_string(fds[1]);
    const std::string screen = size + "x24";
    const char* argv[] = {"Xvfb", "-displayfd", fdArg.c_str(), "-noreset",     "-nolisten",
                          "tcp",  "-screen",    "0",           screen.c_str(), nullptr};
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        fcntl(fds[1], F_SETFD, 0);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(argv[0], const_cast<char**>(argv));
        _exit(127);
    }
    close(fds[1]);
    const std::string number = readDisplayNumber(fds[0]);
    close(fds[0]);
    if (number.empty()) {
        stop();
        throw std::runtime_error("Xvfb did not start");
    }
    displayName_ = ":" + number;
    if (dpi && !setResources(displayName_, "Xft.dpi:\t" + std::to_string(*dpi) + "\n")) {
        stop();
        throw std::runtime_error("Xvfb took no resources");
    }
    if (const char* previous = std::getenv("DISPLAY")) previousDisplay_ = previous;
    setenv("DISPLAY", displayName_.c_str(), 1);
}

XvfbServer::~XvfbServer() {
    if (previousDisplay_) {
        setenv("DISPLAY", previousDisplay_->c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
    stop();
}

void XvfbServer::stop() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace desktop
