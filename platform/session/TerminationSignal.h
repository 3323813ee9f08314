#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace platform {

// Turns SIGTERM, SIGINT and SIGHUP (the session ending, a stop from the terminal or the terminal
// closing) into a call on the main thread, so the program quits through its own quit sequence.
// One instance at a time.
class TerminationSignal : public QObject {
  public:
    explicit TerminationSignal(std::function<void()> onSignal);
    ~TerminationSignal() override;

  private:
    std::function<void()> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace platform
