#include "tests/desktop/support/EventLoop.h"

#include <QCoreApplication>
#include <QTimer>

namespace desktop {

bool runEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                    const std::function<void()>& pump) {
    QTimer tick;
    tick.start(5);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (pump) pump();
        if (done()) return true;
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

}  // namespace desktop
