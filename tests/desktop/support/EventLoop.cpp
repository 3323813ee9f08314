#include "tests/desktop/support/EventLoop.h"

#include <QCoreApplication>

#include "tests/desktop/support/PeerWindow.h"

namespace desktop {

bool runEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                    PeerWindow* peer) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (peer) peer->pump();
        if (done()) return true;
    }
    return false;
}

}  // namespace desktop
