// Start-up time and idle memory as a user meets them: the program on a private Xvfb with a
// tray host and a private session, from its start until every status icon is embedded, then
// its resident memory after 10 s (BENCH_SECONDS) idle; beside the same figures for Onboard, an
// on-screen keyboard of the desktop, where it is installed.
//
//   startup_bench PROGRAM   (scripts/bench-startup)

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchLength.h"
#include "tests/desktop/support/ChildProcess.h"
#include "tests/desktop/support/DesktopClient.h"
#include "tests/desktop/support/Eventually.h"
#include "tests/desktop/support/PrivateSession.h"
#include "tests/desktop/support/ScopedEnvironment.h"
#include "tests/desktop/support/XvfbServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds startLimit(20000);

struct Peer {
    const char* name;
    std::vector<std::string> command;
    int icons;  // status icons it embeds
};

// The start is timed to the millisecond.
bool eventually(const std::function<bool()>& done, milliseconds timeout) {
    return desktop::eventually(done, timeout, milliseconds(1));
}

// Embedded icons of this process: windows with XEmbed information under the tray host.
int embeddedIcons(const desktop::DesktopClient& client, pid_t pid) {
    int icons = 0;
    for (const auto top : client.children(client.root())) {
        if (client.windowClass(top) != "panel/trayer") continue;
        for (const auto socket : client.children(top))
            for (const auto icon : client.children(socket)) {
                const auto state = client.state(icon);
                if (state && state->viewable && client.hasProperty(icon, "_XEMBED_INFO") &&
                    client.cardinal(icon, "_NET_WM_PID") == static_cast<unsigned long>(pid))
                    ++icons;
            }
    }
    return icons;
}

std::optional<double> residentMegabytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    return std::nullopt;
}

bool installed(const std::string& program) {
    for (const char* dir : {"/usr/bin/", "/usr/local/bin/"})
        if (access((dir + program).c_str(), X_OK) == 0) return true;
    return false;
}

// Each peer on a display, session and tray of its own; whether it was measured.
bool measure(const Peer& peer) {
    desktop::XvfbServer server;
    desktop::PrivateSession session;
    desktop::ScopedEnvironment environment;
    environment.set("QT_QPA_PLATFORM", "xcb");
    session.enableAccessibility();
    desktop::DesktopClient client;
    desktop::ChildProcess tray(
        {"trayer", "--edge", "top", "--align", "right", "--widthtype", "request"});
    if (!eventually([&] { return client.selectionOwner("_NET_SYSTEM_TRAY_S0").has_value(); },
                    milliseconds(5000))) {
        std::printf("%s: no tray host\n", peer.name);
        return false;
    }
    const auto started = Clock::now();
    desktop::ChildProcess program(peer.command);
    if (!eventually([&] { return embeddedIcons(client, program.pid()) >= peer.icons; },
                    startLimit)) {
        std::printf("%s: the icons were not embedded within %lld s\n", peer.name,
                    static_cast<long long>(startLimit.count() / 1000));
        return false;
    }
    const std::chrono::duration<double> toIcons = Clock::now() - started;
    const int idleSeconds = benchLength("BENCH_SECONDS", 10);
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    const auto rss = residentMegabytes(program.pid());
    if (!rss) {
        std::printf("%s: ended while idle\n", peer.name);
        return false;
    }
    std::printf("%s: icons embedded after %.3f s, RSS after %d s idle: %.1f MB\n", peer.name,
                toIcons.count(), idleSeconds, *rss);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
        return 2;
    }
    // The status icon and one icon for each of the six modes.
    if (!measure({"corvane-accessibility", {argv[1]}, 7})) return 1;
    if (installed("onboard"))
        measure({"onboard", {"onboard"}, 1});
    else
        std::printf("onboard: not installed\n");
    return 0;
}
