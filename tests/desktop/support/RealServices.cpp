#include "tests/desktop/support/RealServices.h"

#include <X11/Xlib.h>

namespace desktop {

RealServices::RealServices() {
    install({});
}

RealServices::~RealServices() {
    platform::install({});
}

void RealServices::install(const platform::Services& extra) {
    platform::Services services = extra;
    if (!services.scheduler) services.scheduler = &scheduler;
    if (!services.notifications) services.notifications = &notifications;
    if (!services.preferences) services.preferences = &preferences;
    if (!services.settingsStore) services.settingsStore = &store;
    if (!services.display) services.display = &display;
    if (!services.eventPoster) services.eventPoster = &poster;
    if (!services.eventMonitors) services.eventMonitors = &monitors;
    if (!services.speechVoices) services.speechVoices = &voices;
    if (!services.speechRecognition) services.speechRecognition = &speechRecognition;
    if (!services.videoDevices) services.videoDevices = &videoDevices;
    if (!services.solidWindows) services.solidWindows = &solidWindows;
    if (!services.desktopWindows) services.desktopWindows = &desktopWindows;
    platform::install(services);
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
