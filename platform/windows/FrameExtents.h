#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QWidget>

#include <functional>

namespace platform {

// The decoration a window manager draws around a top-level window (its _NET_FRAME_EXTENTS),
// so that the window can be placed by its whole frame. The manager is asked for them as soon as
// the window exists, before it is shown; `changed` runs whenever they arrive or change. Without
// a window manager, or on another Qt platform, there is no decoration.
class FrameExtents final : public QObject, public QAbstractNativeEventFilter {
  public:
    FrameExtents(QWidget* window, std::function<void()> changed);
    ~FrameExtents() override;

    // Left, top, right and bottom in points; none until the manager has answered.
    QMargins margins() const { return margins_; }
    // Whether a window manager that answers such a request has not answered it yet.
    bool awaited() const { return awaited_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    // Reads the property; whether it was there.
    bool read();

    std::function<void()> changed_;
    unsigned long windowId_ = 0;
    unsigned long atom_ = 0;
    QMargins margins_;
    bool awaited_ = false;
};

}  // namespace platform
