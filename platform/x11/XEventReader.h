#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;
typedef struct _XDisplay Display;
union _XEvent;

namespace platform {

// Reads every event of an X connection of our own on the main thread and hands each to
// `handle`: when bytes arrive on the socket, and before the event loop sleeps, since Xlib
// queues events during any round trip and those would otherwise wait for the next bytes.
class XEventReader : public QObject {
  public:
    XEventReader(::Display* display, std::function<void(_XEvent&)> handle);
    ~XEventReader() override;
    // Handles what is queued now.
    void drain();

  private:
    ::Display* display_;
    std::function<void(_XEvent&)> handle_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool drainPosted_ = false;
};

}  // namespace platform
