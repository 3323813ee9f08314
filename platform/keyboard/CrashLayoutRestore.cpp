#include "platform/keyboard/CrashLayoutRestore.h"

#include <QByteArray>
#include <QStandardPaths>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <utility>

extern char** environ;

namespace platform {
namespace {

constexpr std::array kFatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGQUIT};

// One way to restore, filled in whole before the handler may read it.
struct Plan {
    int group = -1;
    bool runSetxkbmap = false;
    std::array<char, 8192> text{};
    std::array<char*, 64> argv{};
};

// Two plans: the handler reads the one `ready` names while the main thread fills the other.
struct State {
    ::Display* display = nullptr;
    std::array<char, 512> setxkbmap{};
    std::array<Plan, 2> plans;
    std::atomic<int> ready{-1};
    // A stack of its own, so that a stack overflow can still be handled.
    std::array<char, 64 * 1024> stack{};
    std::array<struct sigaction, kFatalSignals.size()> previous{};
};

State* state = nullptr;

void restoreAndDie(int signal) {
    const int index = state ? state->ready.load() : -1;
    if (index >= 0) {
        const Plan& plan = state->plans[static_cast<std::size_t>(index)];
        if (plan.group >= 0 && state->display) {
            XkbLockGroup(state->display, XkbUseCoreKbd, static_cast<unsigned>(plan.group));
            XFlush(state->display);
        }
        if (plan.runSetxkbmap && state->setxkbmap[0] != '\0' && _Fork() == 0) {
            // Out of the dying program's process group, which may be ended with it.
            setsid();
            execve(state->setxkbmap.data(), plan.argv.data(), environ);
            _exit(127);
        }
    }
    // The handler was reset on entry: the signal now ends the program as it would have.
    raise(signal);
}

}  // namespace

CrashLayoutRestore::CrashLayoutRestore(const QString& displayName) {
    state = new State;
    state->display = XOpenDisplay(displayName.toLocal8Bit().constData());
    const QByteArray path = QStandardPaths::findExecutable("setxkbmap").toLocal8Bit();
    if (static_cast<std::size_t>(path.size()) < state->setxkbmap.size())
        std::memcpy(state->setxkbmap.data(), path.constData(),
                    static_cast<std::size_t>(path.size()));
    stack_t stack{};
    stack.ss_sp = state->stack.data();
    stack.ss_size = state->stack.size();
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = restoreAndDie;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        sigaction(kFatalSignals[i], &action, &state->previous[i]);
}

CrashLayoutRestore::~CrashLayoutRestore() {
    for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
        sigaction(kFatalSignals[i], &state->previous[i], nullptr);
    stack_t none{};
    none.ss_flags = SS_DISABLE;
    sigaltstack(&none, nullptr);
    if (state->display) XCloseDisplay(state->display);
    delete std::exchange(state, nullptr);
}

void CrashLayoutRestore::prepare(int group, const QStringList& setxkbmapArguments) {
    const int next = state->ready.load() == 0 ? 1 : 0;
    Plan& plan = state->plans[static_cast<std::size_t>(next)];
    plan = Plan{};
    plan.group = group;
    std::size_t used = 0;
    std::size_t count = 0;
    const auto add = [&](const QByteArray& word) {
        const auto size = static_cast<std::size_t>(word.size()) + 1;
        if (used + size > plan.text.size() || count + 2 > plan.argv.size()) return false;
        std::memcpy(plan.text.data() + used, word.constData(), size);
        plan.argv[count++] = plan.text.data() + used;
        used += size;
        return true;
    };
    bool complete = !setxkbmapArguments.isEmpty() && add("setxkbmap");
    for (const QString& argument : setxkbmapArguments)
        complete = complete && add(argument.toLocal8Bit());
    plan.runSetxkbmap = complete;
    state->ready.store(next);
}

}  // namespace platform
