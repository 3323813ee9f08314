#include <QApplication>
#include <QTimer>

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "Applications/AppDelegate.h"
#include "Applications/LinuxPlatform.h"
#include "Screens/AccessibleInterfaces.h"
#include "Screens/ApplicationTermination.h"
#include "platform/images/PaletteSharingStyle.h"
#include "platform/process/ProgramRestart.h"
#include "platform/session/SingleInstance.h"
#include "platform/session/TerminationSignal.h"
#include "platform/x11/DisplayReachable.h"

namespace {

int run(int argc, char* argv[]) {
    if (const auto problem = platform::unreachableDisplay()) {
        std::cerr << *problem << "\n";
        return 1;
    }
    // The program's windows are read by screen readers whether the session's accessibility was
    // on at the start or is switched on later (the program's own prompt does so); Qt's bridge
    // would register only in the first case.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication application(argc, argv);
    installAccessibleInterfaces();
    QApplication::setApplicationName("corvane-accessibility");
    QApplication::setApplicationDisplayName("Corvane Accessibility");
    QApplication::setApplicationVersion(CORVANE_VERSION);
    // A status-area program: closing its last window does not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    // Two programs would put their icons side by side and share the settings store and files.
    platform::SingleInstance instance(QApplication::applicationName(),
                                      platform::SingleInstance::runtimeFolder());
    if (!instance.isFirst()) {
        const bool told = instance.tellFirst(std::chrono::seconds(10));
        std::cout << (told ? "Corvane Accessibility runs already; its toolbar opens.\n"
                           : "Corvane Accessibility runs already and does not answer.\n");
        return told ? 0 : 1;
    }
    platform::PaletteSharingStyle::install();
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
            instance.anotherStarted = [&delegate] { delegate.anotherStartAsked(); };
            // The session ending goes through the quit sequence: speech over off, the user's
            // keyboard layout back, the settings saved; it never waits for an answer.
            platform::TerminationSignal termination([] { terminateApplicationForSession(); });
            status = QApplication::exec();
            discardSharedInstances();
            instance.anotherStarted = nullptr;
        }
        return status;
    } catch (const std::exception& error) {
        std::cerr << "Corvane Accessibility cannot start: " << error.what() << "\n";
        return 1;
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    // Taken before Qt removes the arguments it reads.
    const std::vector<std::string> arguments(argv, argv + argc);
    const int status = run(argc, argv);
    // Everything of this run has ended: windows, connections, the store closed.
    if (status == 0 && restartIsDue()) platform::restartProgram(arguments);
    return status;
}
