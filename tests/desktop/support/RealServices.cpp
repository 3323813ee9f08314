#include "tests/desktop/support/RealServices.h"

#include "platform/Platform.h"

#include <X11/Xlib.h>

namespace desktop {

RealServices::RealServices() {
    platform::Services services;
    services.scheduler = &scheduler;
    services.notifications = &notifications;
    services.preferences = &preferences;
    services.settingsStore = &store;
    services.display = &display;
    services.eventPoster = &poster;
    services.videoDevices = &videoDevices;
    platform::install(services);
}

RealServices::~RealServices() {
    platform::install({});
}

bool runEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout,
                    const std::function<void()>& pump) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (pump) pump();
        if (done()) return true;
    }
    return false;
}

bool windowManagerReady(_XDisplay* connection) {
    const Atom clients = XInternAtom(connection, "_NET_CLIENT_LIST", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(connection, DefaultRootWindow(connection), clients, 0, 1, False,
                       AnyPropertyType, &type, &format, &count, &after, &data);
    if (data) XFree(data);
    return type != None;
}

}  // namespace desktop
