#include "Screens/hands-free/DwellTimers.h"

#include <QCoreApplication>

#include "platform/Platform.h"
#include "platform/input/EventPoster.h"

namespace {

constexpr double followInterval = 0.01;

}  // namespace

DwellTimers& dwellTimers() {
    static DwellTimers timers;
    return timers;
}

void DwellTimers::startDwellClick(platform::Duration interval, const void* owner, Task check) {
    dwellClick_ = platform::scheduler().repeat(interval, std::move(check));
    dwellOwner_ = owner;
}

void DwellTimers::leftButtonPressed(QPointF point) {
    leftButtonHeld_ = true;
    pressedAt_ = point;
    // The bar's windows outlive the event loop; the services go right after it.
    if (!releaseAtQuit_ && QCoreApplication::instance())
        releaseAtQuit_ = QObject::connect(QCoreApplication::instance(),
                                          &QCoreApplication::aboutToQuit, [this] { stopAll(); });
}

void DwellTimers::startDragFollow(const void* owner, Task step) {
    dragFollow_ = platform::scheduler().repeat(platform::seconds(followInterval), std::move(step));
    followOwner_ = owner;
}

void DwellTimers::stopDwellClick() {
    dwellClick_.cancel();
    dwellOwner_ = nullptr;
}

void DwellTimers::stopDragFollow() {
    dragFollow_.cancel();
    followOwner_ = nullptr;
    if (!leftButtonHeld_) return;
    leftButtonHeld_ = false;
    // A bar that outlives the desktop services at shutdown has nothing to post to.
    auto* poster = platform::installed().eventPoster;
    if (!poster) return;
    poster->mouseUp(platform::MouseButton::Left, poster->pointerLocation().value_or(pressedAt_), 1);
}

void DwellTimers::stopAll() {
    stopDwellClick();
    stopDragFollow();
}

void DwellTimers::stopOwnedBy(const void* owner) {
    if (dwellOwner_ == owner) stopDwellClick();
    if (followOwner_ == owner) stopDragFollow();
}
