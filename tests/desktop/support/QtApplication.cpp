#include "tests/desktop/support/QtApplication.h"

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

}  // namespace desktop
