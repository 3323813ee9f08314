#include "tests/desktop/support/QtApplication.h"

#include <QElapsedTimer>
#include <QTimer>

namespace desktop {
namespace {

int argc = 1;
char name[] = "desktop_tests";
char* argv[] = {name, nullptr};

}  // namespace

std::unique_ptr<QApplication> xcbApplication() {
    qputenv("QT_QPA_PLATFORM", "xcb");
    return std::make_unique<QApplication>(argc, argv);
}

std::unique_ptr<QCoreApplication> coreApplication() {
    return std::make_unique<QCoreApplication>(argc, argv);
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QTimer tick;
    tick.start(5);
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace desktop
