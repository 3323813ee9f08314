#include "platform/status/X11StatusArea.h"

#include <QSystemTrayIcon>
#include <QtDebug>

#include <string>

#include "platform/x11/XEventReader.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace platform {

X11StatusArea::X11StatusArea(NotificationCenter& notifications, const char* displayName)
    : notifications_(notifications), display_(XOpenDisplay(displayName)) {
    int errorBase = 0;
    if (!display_ || !XFixesQueryExtension(display_, &xfixesEventBase_, &errorBase)) {
        qWarning("The status area cannot be watched: no X display with XFixes.");
        return;
    }
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(display_));
    const Atom selection = XInternAtom(display_, name.c_str(), False);
    XFixesSelectSelectionInput(display_, DefaultRootWindow(display_), selection,
                               XFixesSetSelectionOwnerNotifyMask |
                                   XFixesSelectionWindowDestroyNotifyMask |
                                   XFixesSelectionClientCloseNotifyMask);
    // Asked once, after the selection is watched, so that no change falls between the two.
    owner_ = XGetSelectionOwner(display_, selection);
    // Qt seeing a tray where no X host is means its D-Bus one.
    notifierHost_ = owner_ == None && QSystemTrayIcon::isSystemTrayAvailable();
    reader_ = std::make_unique<XEventReader>(display_, [this](XEvent& event) { handle(event); });
}

X11StatusArea::~X11StatusArea() {
    reader_.reset();
    if (display_) XCloseDisplay(display_);
}

void X11StatusArea::handle(XEvent& event) {
    if (event.type != xfixesEventBase_ + XFixesSelectionNotify) return;
    const auto& notify = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
    // A host that replaces another is a change too: the icons move into the new one.
    if (notify.owner == owner_) return;
    owner_ = notify.owner;
    notifications_.post(availabilityChangedNotification);
}

}  // namespace platform
