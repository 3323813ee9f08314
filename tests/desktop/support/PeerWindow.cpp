#include "tests/desktop/support/PeerWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace desktop {

namespace {

constexpr long kEventMask = ButtonPressMask | ButtonReleaseMask | KeyPressMask | KeyReleaseMask |
                            PointerMotionMask | FocusChangeMask | StructureNotifyMask;

std::string utf8Of(KeySym keysym) {
    char buffer[8] = {};
    const int size = xkb_keysym_to_utf8(static_cast<xkb_keysym_t>(keysym), buffer, sizeof buffer);
    // The count includes the terminating NUL; control characters are not text.
    if (size <= 1 || static_cast<unsigned char>(buffer[0]) < 0x20 || buffer[0] == 0x7f) return {};
    return buffer;
}

}  // namespace

PeerWindow::PeerWindow(int x, int y, unsigned width, unsigned height, Kind kind) {
    display_ = XOpenDisplay(nullptr);
    if (!display_) throw std::runtime_error("peer cannot open the display");
    XSetWindowAttributes attributes{};
    attributes.override_redirect = kind == Kind::OverrideRedirect;
    attributes.event_mask = kEventMask;
    attributes.background_pixel = WhitePixel(display_, DefaultScreen(display_));
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), x, y, width, height, 0,
                            CopyFromParent, InputOutput, CopyFromParent,
                            CWOverrideRedirect | CWEventMask | CWBackPixel, &attributes);
    if (kind == Kind::Managed) {
        XStoreName(display_, window_, "Peer");
        XWMHints hints{};
        hints.flags = InputHint;
        hints.input = True;
        XSetWMHints(display_, window_, &hints);
        // Where the test put it, not where the manager would.
        XSizeHints size{};
        size.flags = USPosition | USSize;
        size.x = x;
        size.y = y;
        size.width = static_cast<int>(width);
        size.height = static_cast<int>(height);
        XSetWMNormalHints(display_, window_, &size);
    }
    XMapRaised(display_, window_);
    bool mapped = false;
    while (!mapped) {
        XEvent event;
        XWindowEvent(display_, window_, StructureNotifyMask, &event);
        mapped = event.type == MapNotify;
    }
}

PeerWindow::~PeerWindow() {
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
}

void PeerWindow::pump() {
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        record(event);
    }
}

bool PeerWindow::waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (true) {
        pump();
        if (done()) return true;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd readable{ConnectionNumber(display_), POLLIN, 0};
        poll(&readable, 1, static_cast<int>(left.count()));
    }
}

void PeerWindow::claimCompositing() const {
    const Atom selection = XInternAtom(display_, "_NET_WM_CM_S0", False);
    XSetSelectionOwner(display_, selection, window_, CurrentTime);
    XSync(display_, False);
}

bool PeerWindow::focus() {
    XSetInputFocus(display_, window_, RevertToPointerRoot, CurrentTime);
    XFlush(display_);
    return waitFor([this] { return focused_; });
}

RootPoint PeerWindow::pointer() const {
    Window root = 0;
    Window child = 0;
    RootPoint point;
    int windowX = 0;
    int windowY = 0;
    unsigned mask = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &point.x, &point.y,
                  &windowX, &windowY, &mask);
    return point;
}

void PeerWindow::clear() {
    buttons_.clear();
    keys_.clear();
    motions_.clear();
}

std::vector<KeyRecord> PeerWindow::keyPresses() const {
    std::vector<KeyRecord> presses;
    std::copy_if(keys_.begin(), keys_.end(), std::back_inserter(presses),
                 [](const KeyRecord& key) { return key.press; });
    return presses;
}

std::string PeerWindow::typedText() const {
    std::string text;
    for (const KeyRecord& key : keys_) {
        if (key.press) text += key.text;
    }
    return text;
}

void PeerWindow::record(XEvent& event) {
    switch (event.type) {
        case ButtonPress:
        case ButtonRelease: {
            const XButtonEvent& b = event.xbutton;
            buttons_.push_back(
                {event.type == ButtonPress, b.button, b.x_root, b.y_root, b.state, b.time});
            break;
        }
        case KeyPress:
        case KeyRelease: {
            KeySym keysym = NoSymbol;
            char ignored[16];
            XLookupString(&event.xkey, ignored, sizeof ignored, &keysym, nullptr);
            keys_.push_back({event.type == KeyPress, keysym, utf8Of(keysym), event.xkey.state});
            break;
        }
        case MotionNotify:
            motions_.push_back({event.xmotion.x_root, event.xmotion.y_root, event.xmotion.state});
            break;
        case FocusIn:
            focused_ = true;
            break;
        case FocusOut:
            focused_ = false;
            if (event.xfocus.mode != NotifyGrab && event.xfocus.mode != NotifyUngrab)
                ++focusLosses_;
            break;
        case MappingNotify:
            XRefreshKeyboardMapping(&event.xmapping);
            break;
    }
}

std::vector<ButtonRecord> PeerWindow::presses() const {
    std::vector<ButtonRecord> found;
    for (const auto& button : buttons_)
        if (button.press) found.push_back(button);
    return found;
}

}  // namespace desktop
