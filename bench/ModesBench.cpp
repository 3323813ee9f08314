// What each mode costs on a private Xvfb of a given size with a tray host and a private session:
// the whole program is started and put into the mode (bench/ModesHarness.cpp), then over a
// window of BENCH_SECONDS (10) the program's and the X server's share of one core, the
// program's wakeups a second (context switches of all its threads) and at the end its unique
// memory (bench/ProcessMemory.h). "bars-moving" moves the pointer at 60 Hz from this process
// meanwhile; "bars-warping" warps it 30 times a second, as a head tracker does, and says how
// long each warp took to show in the bars' shape on the server.
//
//   modes_bench HARNESS [WxH]      one line per mode, then
//                                  "modes=N worst_cpu=X% worst_mode=NAME uss_max=YMB"
//   modes_bench HARNESS cycles     the unique and anonymous memory after 30 and after 130
//                                  starts and stops of XY, radar and keyboard (30 and
//                                  BENCH_CYCLES more, 100 by default), then
//                                  "cycles=130 growth_after_warmup_kb=N" of the unique memory

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/BenchLength.h"
#include "bench/ProcessMemory.h"
#include "tests/desktop/support/ChildProcess.h"
#include "tests/desktop/support/DesktopClient.h"
#include "tests/desktop/support/Eventually.h"
#include "tests/desktop/support/PrivateSession.h"
#include "tests/desktop/support/ScopedEnvironment.h"
#include "tests/desktop/support/XvfbServer.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct Mode {
    enum class Pointer { Still, Moving, Warping };
    const char* name;
    const char* harnessMode;
    Pointer pointer = Pointer::Still;
};

const Mode modes[] = {
    {"idle", "idle"},
    {"dwell", "dwell"},
    {"grid", "grid"},
    {"bars-still", "bars"},
    {"bars-moving", "bars", Mode::Pointer::Moving},
    {"bars-warping", "bars", Mode::Pointer::Warping},
    {"xy", "xy"},
    {"radar-centre", "radar-centre"},
    {"radar-corner", "radar-corner"},
    {"keyboard-still", "keyboard"},
    {"keyboard-sweeping", "keyboard-sweep"},
};

struct Sample {
    long programTicks = 0;
    long serverTicks = 0;
    long switches = 0;
};

// utime + stime of a process and all its threads, in clock ticks.
long cpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int n = 3; fields >> field; ++n) {
        if (n == 14) utime = std::stol(field);
        if (n == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return utime + stime;
}

// Voluntary and involuntary context switches of every thread: each is a wakeup or a preemption.
long contextSwitches(pid_t pid) {
    long total = 0;
    const auto tasks = std::filesystem::path("/proc") / std::to_string(pid) / "task";
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.find("ctxt_switches:") != std::string::npos)
                total += std::stol(line.substr(line.find(':') + 1));
    }
    return total;
}

Sample sample(pid_t program, pid_t server) {
    return {cpuTicks(program), cpuTicks(server), contextSwitches(program)};
}

struct Desktop {
    explicit Desktop(const std::string& size) : server(size) {
        environment.set("QT_QPA_PLATFORM", "xcb");
        session.enableAccessibility();
    }
    bool trayHosted() {
        return desktop::eventually(
            [&] { return client.selectionOwner("_NET_SYSTEM_TRAY_S0").has_value(); },
            milliseconds(5000));
    }

    desktop::XvfbServer server;
    desktop::PrivateSession session;
    desktop::ScopedEnvironment environment;
    desktop::DesktopClient client;
    desktop::ChildProcess tray{
        {"trayer", "--edge", "top", "--align", "right", "--widthtype", "request"}};
};

// The harness's first line of output that begins with `start`, within `timeout`; the program
// may print lines of its own before.
std::string lineStarting(desktop::ChildProcess& harness, const std::string& start,
                         milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        const auto line = harness.readLine(milliseconds(500));
        if (line.rfind(start, 0) == 0) return line;
        if (line.empty() && !harness.running()) break;
    }
    return {};
}

// A circle through the screen at 60 moves a second, as a head pointer moves.
void movePointer(desktop::DesktopClient& client, int width, int height, Clock::time_point until) {
    const auto start = Clock::now();
    for (auto next = start; next < until; next += milliseconds(16)) {
        const double t = std::chrono::duration<double>(next - start).count();
        client.move(int(width / 2 + width / 4 * std::cos(t)),
                    int(height / 2 + height / 4 * std::sin(t)));
        std::this_thread::sleep_until(next);
    }
}

desktop::Frame shapeBounds(const desktop::DesktopClient& client, desktop::XValue window) {
    return desktop::boundsOf(client.shape(window, desktop::DesktopClient::Shape::Bounding));
}

// Warps along the circle of movePointer, 30 times a second, and returns how long each warp took
// to show in the shape of the bars' window, the one whose shape reaches past the screen, in ms.
std::vector<double> warpPointer(desktop::DesktopClient& client, int width, int height,
                                Clock::time_point until) {
    desktop::XValue bars = 0;
    for (const auto child : client.children(client.root())) {
        const auto state = client.state(child);
        const auto bounds = shapeBounds(client, child);
        if (state && state->viewable && bounds.width > width) bars = child;
    }
    if (!bars) return {};
    // Where the shape sits for the pointer at the centre.
    client.warp(width / 2, height / 2);
    std::this_thread::sleep_for(milliseconds(500));
    const auto centred = shapeBounds(client, bars);
    std::vector<double> took;
    const auto start = Clock::now();
    for (auto next = start; next < until; next += milliseconds(33)) {
        std::this_thread::sleep_until(next);
        const double t = std::chrono::duration<double>(next - start).count();
        const int x = int(width / 2 + width / 4 * std::cos(t));
        const int y = int(height / 2 + height / 4 * std::sin(t));
        const desktop::Frame shown{centred.x + x - width / 2, centred.y + y - height / 2,
                                   centred.width, centred.height};
        const auto warped = Clock::now();
        client.warp(x, y);
        if (desktop::eventually([&] { return shapeBounds(client, bars) == shown; },
                                milliseconds(1000), milliseconds(1)))
            took.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - warped).count());
        else
            took.push_back(1000);
    }
    return took;
}

int measureModes(const std::string& harnessPath, const std::string& size) {
    const int width = std::stoi(size.substr(0, size.find('x')));
    const int height = std::stoi(size.substr(size.find('x') + 1));
    const int seconds = benchLength("BENCH_SECONDS", 10);
    const double hz = double(sysconf(_SC_CLK_TCK));
    Desktop desktop(size);
    if (!desktop.trayHosted()) {
        std::printf("no tray host\n");
        return 1;
    }
    int measured = 0;
    double worstCpu = -1, ussMax = 0;
    std::string worstMode = "none";
    for (const Mode& mode : modes) {
        desktop::ChildProcess harness({harnessPath, mode.harnessMode},
                                      desktop::ChildProcess::Output::Pipe);
        if (lineStarting(harness, "ready", milliseconds(30000)).empty()) {
            std::printf("%s: the mode did not open\n", mode.name);
            continue;
        }
        const Sample before = sample(harness.pid(), desktop.server.pid());
        const auto until = Clock::now() + std::chrono::seconds(seconds);
        std::vector<double> warps;
        if (mode.pointer == Mode::Pointer::Moving)
            movePointer(desktop.client, width, height, until);
        else if (mode.pointer == Mode::Pointer::Warping)
            warps = warpPointer(desktop.client, width, height, until);
        else
            std::this_thread::sleep_until(until);
        const Sample after = sample(harness.pid(), desktop.server.pid());
        const double uss = processMemory(std::to_string(harness.pid())).unique / 1024.0;
        harness.stop();
        const double program = 100 * (after.programTicks - before.programTicks) / hz / seconds;
        const double server = 100 * (after.serverTicks - before.serverTicks) / hz / seconds;
        const double wakeups = double(after.switches - before.switches) / seconds;
        std::printf(
            "%s %s: program %.1f %%, Xvfb %.1f %%, together %.1f %% of one core, "
            "%.0f wakeups/s, unique memory %.1f MB\n",
            mode.name, size.c_str(), program, server, program + server, wakeups, uss);
        if (mode.pointer == Mode::Pointer::Warping) {
            if (warps.empty()) {
                std::printf("%s: no bars to warp under\n", mode.name);
                continue;
            }
            std::sort(warps.begin(), warps.end());
            std::printf(
                "%s %s: %zu warps shown in the bars' shape within %.1f ms (median), "
                "%.1f ms (worst)\n",
                mode.name, size.c_str(), warps.size(), warps[warps.size() / 2], warps.back());
        }
        std::fflush(stdout);
        ++measured;
        if (program + server > worstCpu) {
            worstCpu = program + server;
            worstMode = mode.name;
        }
        ussMax = std::max(ussMax, uss);
    }
    std::printf("modes=%d worst_cpu=%.1f%% worst_mode=%s uss_max=%.1fMB\n", measured, worstCpu,
                worstMode.c_str(), ussMax);
    return measured == int(std::size(modes)) ? 0 : 1;
}

int measureCycles(const std::string& harnessPath) {
    Desktop desktop("1280x800");
    if (!desktop.trayHosted()) {
        std::printf("no tray host\n");
        return 1;
    }
    desktop::ChildProcess harness({harnessPath, "cycles"}, desktop::ChildProcess::Output::Pipe);
    const std::string line = lineStarting(harness, "warmup_kb=", milliseconds(600000));
    long warmUp = 0, end = 0, warmUpAnonymous = 0, endAnonymous = 0;
    if (std::sscanf(line.c_str(),
                    "warmup_kb=%ld end_kb=%ld warmup_anonymous_kb=%ld end_anonymous_kb=%ld",
                    &warmUp, &end, &warmUpAnonymous, &endAnonymous) != 4) {
        std::printf("the cycles did not finish\n");
        return 1;
    }
    const auto [warmUpCycles, cycles] = memoryCycles();
    std::printf("unique memory after %d cycles %ld kB, after %d %ld kB (%+ld kB)\n", warmUpCycles,
                warmUp, cycles, end, end - warmUp);
    std::printf("anonymous memory after %d cycles %ld kB, after %d %ld kB\n", warmUpCycles,
                warmUpAnonymous, cycles, endAnonymous);
    std::printf("cycles=%d growth_after_warmup_kb=%ld\n", cycles, end - warmUp);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s HARNESS [WxH|cycles]\n", argv[0]);
        return 2;
    }
    const std::string what = argc == 3 ? argv[2] : "1920x1080";
    if (what == "cycles") return measureCycles(argv[1]);
    if (what.find('x') == std::string::npos) {
        std::fprintf(stderr, "%s: a size is WxH, as 1920x1080\n", argv[0]);
        return 2;
    }
    return measureModes(argv[1], what);
}
