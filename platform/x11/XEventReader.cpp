#include "platform/x11/XEventReader.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>

#include <X11/Xlib.h>

namespace platform {

XEventReader::XEventReader(::Display* display, std::function<void(XEvent&)> handle)
    : display_(display),
      handle_(std::move(handle)),
      notifier_(
          std::make_unique<QSocketNotifier>(ConnectionNumber(display), QSocketNotifier::Read)) {
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { drain(); });
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (drainPosted_ || XEventsQueued(display_, QueuedAlready) == 0) return;
            drainPosted_ = true;
            QMetaObject::invokeMethod(
                this, [this] { drain(); }, Qt::QueuedConnection);
        });
    }
}

XEventReader::~XEventReader() = default;

void XEventReader::drain() {
    drainPosted_ = false;
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        handle_(event);
    }
}

}  // namespace platform
