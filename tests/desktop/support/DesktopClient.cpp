#include "tests/desktop/support/DesktopClient.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/shape.h>

#include <stdexcept>

// Xutil.h defines XValue as a macro: definitions here use Xlib's Window, the same type.

namespace desktop {

namespace {

// Records the first X error of the requests made while it lives, instead of Xlib's default
// of ending the process.
class ErrorTrap {
  public:
    explicit ErrorTrap(::Display* display) : display_(display) {
        XSync(display_, False);
        error_ = Success;
        previous_ = XSetErrorHandler(&record);
    }
    ~ErrorTrap() {
        XSync(display_, False);
        XSetErrorHandler(previous_);
    }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    int error() {
        XSync(display_, False);
        return error_;
    }

  private:
    static int record(::Display*, XErrorEvent* event) {
        if (error_ == Success) error_ = event->error_code;
        return 0;
    }
    static inline int error_ = Success;
    ::Display* display_;
    XErrorHandler previous_ = nullptr;
};

}  // namespace

DesktopClient::DesktopClient() : display_(XOpenDisplay(nullptr)) {
    if (!display_) throw std::runtime_error("the test cannot open the display");
}

DesktopClient::~DesktopClient() {
    XCloseDisplay(display_);
}

Window DesktopClient::root() const {
    return DefaultRootWindow(display_);
}

std::vector<Window> DesktopClient::children(Window window) const {
    ErrorTrap trap(display_);
    Window rootReturn = None;
    Window parent = None;
    Window* list = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, window, &rootReturn, &parent, &list, &count)) return {};
    std::vector<Window> all(list, list + count);
    if (list) XFree(list);
    return all;
}

std::optional<WindowState> DesktopClient::state(Window window) const {
    ErrorTrap trap(display_);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window, &attributes)) return std::nullopt;
    return WindowState{{attributes.x, attributes.y, attributes.width, attributes.height},
                       attributes.map_state == IsViewable,
                       attributes.override_redirect == True,
                       attributes.c_class == InputOnly};
}

bool DesktopClient::hasProperty(Window window, const char* property) const {
    ErrorTrap trap(display_);
    int count = 0;
    Atom* atoms = XListProperties(display_, window, &count);
    const Atom wanted = XInternAtom(display_, property, False);
    bool found = false;
    for (int i = 0; i < count; ++i) found = found || atoms[i] == wanted;
    if (atoms) XFree(atoms);
    return found;
}

std::optional<unsigned long> DesktopClient::cardinal(Window window, const char* property) const {
    ErrorTrap trap(display_);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(display_, property, False);
    if (XGetWindowProperty(display_, window, atom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) != Success) {
        return std::nullopt;
    }
    std::optional<unsigned long> value;
    // Xlib hands 32-bit items back as longs.
    if (data && format == 32 && count == 1) value = *reinterpret_cast<unsigned long*>(data);
    if (data) XFree(data);
    return value;
}

std::string DesktopClient::name(Window window) const {
    ErrorTrap trap(display_);
    // In UTF-8 whatever encoding the client chose: Latin-1 text, or compound text beyond it.
    XTextProperty property{};
    if (!XGetWMName(display_, window, &property) || !property.value) return {};
    char** list = nullptr;
    int count = 0;
    std::string result;
    if (Xutf8TextPropertyToTextList(display_, &property, &list, &count) >= Success && list) {
        if (count > 0 && list[0]) result = list[0];
        XFreeStringList(list);
    }
    XFree(property.value);
    return result;
}

std::string DesktopClient::windowClass(Window window) const {
    ErrorTrap trap(display_);
    XClassHint hint{};
    if (!XGetClassHint(display_, window, &hint)) return {};
    std::string result = std::string(hint.res_name ? hint.res_name : "") + "/" +
                         (hint.res_class ? hint.res_class : "");
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return result;
}

std::vector<Frame> DesktopClient::shape(Window window, Shape kind) const {
    ErrorTrap trap(display_);
    int count = 0;
    int ordering = 0;
    XRectangle* rectangles = XShapeGetRectangles(
        display_, window, kind == Shape::Bounding ? ShapeBounding : ShapeInput, &count, &ordering);
    std::vector<Frame> frames;
    for (int i = 0; i < count; ++i) {
        const XRectangle& r = rectangles[i];
        frames.push_back({r.x, r.y, r.width, r.height});
    }
    if (rectangles) XFree(rectangles);
    return frames;
}

std::optional<Window> DesktopClient::selectionOwner(const char* selection) const {
    const Window owner = XGetSelectionOwner(display_, XInternAtom(display_, selection, False));
    if (owner == None) return std::nullopt;
    return owner;
}

unsigned long DesktopClient::screenPixel(int x, int y) const {
    XImage* image =
        XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xffffff;
    XDestroyImage(image);
    return pixel;
}

std::vector<unsigned long> DesktopClient::screenPixels(const Frame& area) const {
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), area.x, area.y,
                              unsigned(area.width), unsigned(area.height), AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<unsigned long> pixels;
    pixels.reserve(std::size_t(area.width) * std::size_t(area.height));
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xffffff);
    XDestroyImage(image);
    return pixels;
}

std::optional<Frame> DesktopClient::rootFrame(Window window) const {
    const auto own = state(window);
    if (!own) return std::nullopt;
    ErrorTrap trap(display_);
    int x = 0;
    int y = 0;
    Window child = None;
    if (!XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y,
                               &child)) {
        return std::nullopt;
    }
    return Frame{x, y, own->frame.width, own->frame.height};
}

Window DesktopClient::rootChild(Window window) const {
    ErrorTrap trap(display_);
    while (true) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return window;
        if (children) XFree(children);
        if (parent == root) return window;
        window = parent;
    }
}

std::optional<bool> DesktopClient::acceptsInputHint(Window window) const {
    ErrorTrap trap(display_);
    XWMHints* hints = XGetWMHints(display_, window);
    if (!hints) return std::nullopt;
    std::optional<bool> input;
    if (hints->flags & InputHint) input = hints->input == True;
    XFree(hints);
    return input;
}

Window DesktopClient::inputFocus() const {
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    return focus;
}

std::string DesktopClient::keyboardLayouts() const {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string layouts;
    if (XGetWindowProperty(display_, root(), XInternAtom(display_, "_XKB_RULES_NAMES", False), 0,
                           1024, False, XA_STRING, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        // rules, model, layouts, variants, options, each ending in a NUL
        const std::string names(reinterpret_cast<const char*>(data), count);
        std::size_t start = 0;
        for (int field = 0; field < 2 && start != std::string::npos; ++field)
            start = names.find('\0', start) + 1;
        if (start > 0 && start < names.size()) layouts = names.c_str() + start;
        XFree(data);
    }
    return layouts;
}

unsigned DesktopClient::keyboardGroup() const {
    XkbStateRec state{};
    XkbGetState(display_, XkbUseCoreKbd, &state);
    return state.locked_group;
}

void DesktopClient::raise(Window window) {
    XRaiseWindow(display_, window);
    XSync(display_, False);
}

void DesktopClient::click(int x, int y) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
    XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
    XSync(display_, False);
}

void DesktopClient::move(int x, int y) {
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
    XSync(display_, False);
}

void DesktopClient::warp(int x, int y) {
    XWarpPointer(display_, None, DefaultRootWindow(display_), 0, 0, 0, 0, x, y);
    XFlush(display_);
}

void DesktopClient::key(const char* keysymName, bool press) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName));
    if (code == 0) throw std::invalid_argument(std::string("no key for ") + keysymName);
    XTestFakeKeyEvent(display_, code, press ? True : False, CurrentTime);
    XSync(display_, False);
}

bool DesktopClient::keyGrabbedElsewhere(const char* keysymName, unsigned modifiers) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName));
    const Window rootWindow = DefaultRootWindow(display_);
    XGrabServer(display_);
    bool taken = false;
    {
        ErrorTrap trap(display_);
        XGrabKey(display_, code, modifiers, rootWindow, False, GrabModeAsync, GrabModeAsync);
        taken = trap.error() == BadAccess;
        if (!taken) XUngrabKey(display_, code, modifiers, rootWindow);
    }
    XUngrabServer(display_);
    XSync(display_, False);
    return taken;
}

}  // namespace desktop
