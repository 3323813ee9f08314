#include "platform/session/TerminationSignal.h"

#include <QSocketNotifier>

#include <semaphore.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>

namespace platform {
namespace {

int signalPipe[2] = {-1, -1};
// Posted by the handler for the watchdog, and by the main thread once it took the signal up.
sem_t signalled;
sem_t answered;
volatile std::sig_atomic_t lastSignal = 0;
std::atomic<bool> stopping = false;
constexpr int handledSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Only async-signal-safe work here: the main loop reads the byte, the watchdog wakes.
void forward(int signal) {
    const int savedErrno = errno;
    lastSignal = signal;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
    sem_post(&signalled);
    errno = savedErrno;
}

bool waitFor(sem_t& semaphore, const timespec* until) {
    for (;;) {
        const int result = until ? sem_timedwait(&semaphore, until) : sem_wait(&semaphore);
        if (result == 0) return true;
        if (errno != EINTR) return false;
    }
}

// Each signal not taken up by the main thread in time ends the process by that signal.
void watch() {
    while (waitFor(signalled, nullptr) && !stopping) {
        timespec until{};
        clock_gettime(CLOCK_REALTIME, &until);
        const auto limit = std::chrono::nanoseconds(TerminationSignal::answerLimit).count();
        until.tv_sec += static_cast<time_t>((until.tv_nsec + limit) / 1000000000);
        until.tv_nsec = static_cast<long>((until.tv_nsec + limit) % 1000000000);
        if (waitFor(answered, &until) || stopping) continue;
        const int signal = lastSignal;
        std::signal(signal, SIG_DFL);
        ::kill(::getpid(), signal);
    }
}

}  // namespace

TerminationSignal::TerminationSignal(std::function<void()> onSignal)
    : onSignal_(std::move(onSignal)) {
    // Non-blocking, so that a burst of signals can never stall the handler; not inherited by
    // the programs the program starts.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    sem_init(&signalled, 0, 0);
    sem_init(&answered, 0, 0);
    stopping = false;
    watchdog_ = std::thread(watch);
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        while (::read(signalPipe[0], &byte, 1) == 1) sem_post(&answered);
        if (onSignal_) onSignal_();
    });
    struct sigaction action = {};
    action.sa_handler = forward;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : handledSignals) sigaction(signal, &action, nullptr);
}

TerminationSignal::~TerminationSignal() {
    for (const int signal : handledSignals) std::signal(signal, SIG_DFL);
    notifier_.reset();
    if (watchdog_.joinable()) {
        stopping = true;
        sem_post(&signalled);
        sem_post(&answered);
        watchdog_.join();
        sem_destroy(&signalled);
        sem_destroy(&answered);
    }
    for (int& end : signalPipe) {
        if (end >= 0) ::close(end);
        end = -1;
    }
}

}  // namespace platform
