#include <QApplication>
#include <QTimer>

#include <iostream>

#include "Applications/AppDelegate.h"
#include "Applications/LinuxPlatform.h"
#include "Screens/CommonFunctions.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("corvane-accessibility");
    QApplication::setApplicationDisplayName("Corvane Accessibility");
    // A status-bar program: closing its last window does not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        LinuxPlatform linuxPlatform;
        AppDelegate delegate;
        QTimer::singleShot(0, &delegate, &AppDelegate::applicationDidFinishLaunching);
        const int status = QApplication::exec();
        discardSharedCommonFunctions();
        return status;
    } catch (const std::exception& error) {
        std::cerr << "Corvane Accessibility cannot start: " << error.what() << "\n";
        return 1;
    }
}
