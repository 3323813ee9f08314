#include "platform/windows/X11SolidWindow.h"

#include "platform/display/DevicePixels.h"
#include "platform/windows/X11FilledShape.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace platform {

X11SolidWindow::X11SolidWindow(::Display* display, QWidget* owner) : display_(display) {
    if (!display_ || !owner) return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(display_, DefaultScreen(display_));
    const Window window =
        XCreateWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XShapeCombineRectangles(display_, window, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
    gc_ = XCreateGC(display_, window, 0, nullptr);
    window_ = std::make_unique<X11OwnedWindow>(display_, window, owner);
}

X11SolidWindow::~X11SolidWindow() {
    if (gc_) XFreeGC(display_, gc_);
}

void X11SolidWindow::setColor(const QColor& color) {
    if (!window_ || color == color_) return;
    color_ = color;
    XColor exact{};
    exact.red = color.red() * 257;
    exact.green = color.green() * 257;
    exact.blue = color.blue() * 257;
    if (!XAllocColor(display_, DefaultColormap(display_, DefaultScreen(display_)), &exact)) return;
    pixel_ = exact.pixel;
    XSetForeground(display_, gc_, pixel_);
    XSetWindowBackground(display_, window_->window(), pixel_);
    XClearWindow(display_, window_->window());
    XFlush(display_);
    updateFollower();
}

void X11SolidWindow::setGeometry(const QRectF& area) {
    if (!window_) return;
    const QRect pixels = DevicePixels::ofMainScreen().toDevice(area);
    if (pixels == pixels_) return;
    const bool resized = pixels.size() != pixels_.size();
    pixels_ = pixels;
    if (pixels.isEmpty()) return update();
    // A move alone lets the server carry the pixels along instead of filling them again.
    if (resized)
        XMoveResizeWindow(display_, window_->window(), pixels.x(), pixels.y(),
                          unsigned(pixels.width()), unsigned(pixels.height()));
    else
        XMoveWindow(display_, window_->window(), pixels.x(), pixels.y());
    update();
    XFlush(display_);
    updateFollower();
}

void X11SolidWindow::setShape(const QRegion& shape) {
    if (!window_) return;
    stopFollowing();
    setFilledShape(display_, window_->window(), gc_, pixel_, shape, DevicePixels::ofMainScreen(),
                   pixels_.size());
}

void X11SolidWindow::setShapeInPixels(const QRegion& shape) {
    if (!window_) return;
    stopFollowing();
    setFilledShape(display_, window_->window(), gc_, pixel_, shape, DevicePixels(1),
                   pixels_.size());
}

void X11SolidWindow::followPointer(const QRegion& aroundPointer) {
    if (!window_) return;
    aroundPointer_ = aroundPointer;
    if (!follower_)
        follower_ =
            std::make_unique<X11PointerFollower>(DisplayString(display_), window_->window());
    updateFollower();
}

void X11SolidWindow::stopFollowing() {
    follower_.reset();
}

void X11SolidWindow::updateFollower() {
    if (!follower_) return;
    follower_->follow(aroundPointer_, pixel_, pixels_, DevicePixels::ofMainScreen());
}

void X11SolidWindow::setShown(bool shown) {
    shown_ = shown;
    update();
}

// A window of no size cannot be made: it is left unmapped instead.
void X11SolidWindow::update() {
    if (window_) window_->setWanted(shown_ && !pixels_.isEmpty());
}

}  // namespace platform
