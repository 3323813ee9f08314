#include <QApplication>
#include <QTimer>

#include <iostream>

#include "Applications/AppDelegate.h"
#include "Applications/LinuxPlatform.h"
#include "Screens/ApplicationTermination.h"
#include "platform/session/TerminationSignal.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName("corvane-accessibility");
    QApplication::setApplicationDisplayName("Corvane Accessibility");
    QApplication::setApplicationVersion(CORVANE_VERSION);
    // A status-area program: closing its last window does not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        LinuxPlatform linuxPlatform;
        int status = 0;
        {
            AppDelegate delegate;
            QObject::connect(&application, &QGuiApplication::applicationStateChanged, &delegate,
                             [&delegate](Qt::ApplicationState state) {
                                 if (state == Qt::ApplicationActive)
                                     delegate.applicationDidBecomeActive();
                             });
            QTimer::singleShot(0, &delegate, &AppDelegate::applicationDidFinishLaunching);
            // The session ending goes through the quit sequence: speech over off, the user's
            // keyboard layout back, the settings saved; it never waits for an answer.
            platform::TerminationSignal termination([] { terminateApplicationForSession(); });
            status = QApplication::exec();
            discardSharedInstances();
        }
        return status;
    } catch (const std::exception& error) {
        std::cerr << "Corvane Accessibility cannot start: " << error.what() << "\n";
        return 1;
    }
}
