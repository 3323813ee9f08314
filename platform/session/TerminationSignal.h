#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

class QSocketNotifier;

namespace platform {

// Turns SIGTERM, SIGINT and SIGHUP (the session ending, a stop from the terminal or the terminal
// closing) into a call on the main thread, so the program quits through its own quit sequence.
// A main thread that has not taken the call up within `answerLimit` (a long read or write that
// cannot be cut short) does not keep the process from ending: the signal then ends it as it
// would end a program without a handler. One instance at a time.
class TerminationSignal : public QObject {
  public:
    explicit TerminationSignal(std::function<void()> onSignal);
    ~TerminationSignal() override;

    static constexpr std::chrono::milliseconds answerLimit{1500};

  private:
    std::function<void()> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::thread watchdog_;
};

}  // namespace platform
