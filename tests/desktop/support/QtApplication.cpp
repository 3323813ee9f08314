#include "tests/desktop/support/QtApplication.h"

namespace desktop {

std::unique_ptr<QApplication> xcbApplication() {
    qputenv("QT_QPA_PLATFORM", "xcb");
    static int argc = 1;
    static char name[] = "desktop_tests";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

}  // namespace desktop
