#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/input/X11EventMonitors.h"
#include "platform/windows/X11ClickCatchers.h"
#include "tests/desktop/support/ChildProcess.h"
#include "tests/desktop/support/EventLoop.h"
#include "tests/desktop/support/PeerWindow.h"
#include "tests/desktop/support/QtApplication.h"
#include "tests/desktop/support/XvfbServer.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/record.h>
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;
using desktop::runEventsUntil;

using platform::EventMasks;
using platform::EventType;
using platform::InputEvent;

// Input made by another X client, through XTest on a connection of its own.
class Poster {
  public:
    explicit Poster(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}
    ~Poster() { XCloseDisplay(display_); }

    void click(int x, int y, unsigned button = Button1) {
        XTestFakeMotionEvent(display_, 0, x, y, CurrentTime);
        XTestFakeButtonEvent(display_, button, True, CurrentTime);
        XTestFakeButtonEvent(display_, button, False, CurrentTime);
        XFlush(display_);
    }
    // Holds `modifiers` (keysyms) around one stroke of `keysym`.
    void key(KeySym keysym, const std::vector<KeySym>& modifiers = {}) {
        for (KeySym modifier : modifiers) press(modifier, true);
        press(keysym, true);
        press(keysym, false);
        for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) press(*it, false);
        XFlush(display_);
    }
    void press(KeySym keysym, bool down) {
        XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), down, CurrentTime);
    }
    void flush() { XFlush(display_); }
    Display* connection() const { return display_; }

  private:
    Display* display_;
};

// Counts the requests of every client that ask the server where the focus or the pointer is,
// as the server sees them (the RECORD extension), from construction to stop().
class FocusQuestionCounter {
  public:
    explicit FocusQuestionCounter(const std::string& display)
        : control_(XOpenDisplay(display.c_str())), data_(XOpenDisplay(display.c_str())) {
        XRecordRange* ranges[3];
        const int opcodes[3] = {X_GetInputFocus, X_QueryPointer, X_QueryTree};
        for (int i = 0; i < 3; ++i) {
            ranges[i] = XRecordAllocRange();
            ranges[i]->core_requests.first = opcodes[i];
            ranges[i]->core_requests.last = opcodes[i];
        }
        XRecordClientSpec clients = XRecordAllClients;
        context_ = XRecordCreateContext(control_, 0, &clients, 1, ranges, 3);
        for (auto* range : ranges) XFree(range);
        XSync(control_, False);
        XRecordEnableContextAsync(data_, context_, &FocusQuestionCounter::intercepted,
                                  reinterpret_cast<XPointer>(this));
        // The context records once the server has started it.
        while (!started_) XRecordProcessReplies(data_);
    }
    ~FocusQuestionCounter() {
        XRecordFreeContext(control_, context_);
        XCloseDisplay(data_);
        XCloseDisplay(control_);
    }
    bool isRecording() const { return context_ != 0; }
    int stop() {
        XRecordDisableContext(control_, context_);
        XSync(control_, False);
        while (!ended_) XRecordProcessReplies(data_);
        return questions_;
    }

  private:
    static void intercepted(XPointer self, XRecordInterceptData* data) {
        auto* counter = reinterpret_cast<FocusQuestionCounter*>(self);
        if (data->category == XRecordStartOfData) counter->started_ = true;
        if (data->category == XRecordEndOfData) counter->ended_ = true;
        if (data->category == XRecordFromClient) ++counter->questions_;
        XRecordFreeData(data);
    }
    Display* control_;
    Display* data_;
    XRecordContext context_ = 0;
    bool started_ = false;
    bool ended_ = false;
    int questions_ = 0;
};

// A request to the window manager about `window`, as EWMH has clients send them.
void askWindowManager(Display* display, Window window, const char* message, long first = 0) {
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.message_type = XInternAtom(display, message, False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = first;
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
}

// Whether the window manager has handled every request sent to it before: it answers a
// frame extents request in its turn, once it listens for requests on the root.
bool windowManagerCaughtUp(Display* display) {
    const Window root = DefaultRootWindow(display);
    const bool listens = runEventsUntil([&] {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, root, &attributes);
        return (attributes.all_event_masks & SubstructureRedirectMask) != 0;
    });
    if (!listens) return false;
    const Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    askWindowManager(display, probe, "_NET_REQUEST_FRAME_EXTENTS");
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    const bool answered = runEventsUntil([&] {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(display, probe, extents, 0, 4, False, AnyPropertyType, &type, &format,
                           &count, &after, &data);
        if (data) XFree(data);
        return type != None;
    });
    XDestroyWindow(display, probe);
    XFlush(display);
    return answered;
}

// Everything one monitor was handed, in order.
struct Recorder {
    std::vector<InputEvent> events;
    platform::EventMonitors::Handler handler() {
        return [this](const InputEvent& event) { events.push_back(event); };
    }
    std::vector<EventType> types() const {
        std::vector<EventType> types;
        for (const auto& event : events) types.push_back(event.type);
        return types;
    }
};

class EventMonitorsTest : public ::testing::Test {
  protected:
    EventMonitorsTest() : application(desktop::xcbApplication()), poster(server.displayName()) {}

    // Another client's key up that a sentinel monitor waits for: once it is in, every event
    // posted before it has been handed out. The key goes to the other client's window.
    void waitForSentinel() {
        const std::size_t before = sentinel.events.size();
        ASSERT_TRUE(peer.focus());
        poster.key(XK_F12);
        ASSERT_TRUE(runEventsUntil([&] { return sentinel.events.size() > before; }));
    }

    desktop::XvfbServer server;
    std::unique_ptr<QApplication> application;
    desktop::PeerWindow peer{100, 100, 300, 200};
    Poster poster;
    platform::X11EventMonitors monitors{server.displayName().c_str()};
    Recorder sentinel;
    platform::MonitorToken sentinelToken =
        monitors.addGlobalMonitor(EventMasks::keyUp, [this](const InputEvent& event) {
            if (event.keyCode == 111) sentinel.events.push_back(event);
        });
};

TEST_F(EventMonitorsTest, GlobalMonitorSeesAnotherClientsClickWithPositionAndModifiers) {
    ASSERT_TRUE(monitors.isConnected());
    Recorder clicks;
    const auto token = monitors.addGlobalMonitor(EventMasks::leftMouseDown, clicks.handler());

    poster.press(XK_Control_L, true);
    poster.click(150, 160);
    poster.press(XK_Control_L, false);
    poster.flush();

    ASSERT_TRUE(runEventsUntil([&] { return clicks.events.size() == 1; }));
    const InputEvent& click = clicks.events[0];
    EXPECT_EQ(click.type, EventType::LeftMouseDown);
    EXPECT_EQ(click.location, QPointF(150, 160));
    EXPECT_EQ(click.modifierFlags, platform::ControlFlag);
    EXPECT_EQ(click.clickCount, 1);
    // Watching takes nothing from the application the click was for.
    EXPECT_TRUE(peer.waitFor([&] { return peer.buttons().size() == 2; }));
}

struct KeyCase {
    const char* name;
    std::vector<KeySym> modifiers;
    KeySym key;
    platform::ModifierFlags flags;
    QString characters;
    QString charactersIgnoringModifiers;
    int keyCode;
};

TEST_F(EventMonitorsTest, KeyUpCarriesTheHeldModifiersAndTheKeysCharacters) {
    const std::vector<KeyCase> cases = {
        {"plain", {}, XK_w, 0, "w", "w", 13},
        {"shift", {XK_Shift_L}, XK_w, platform::ShiftFlag, "W", "W", 13},
        {"control", {XK_Control_L}, XK_w, platform::ControlFlag, "\x17", "w", 13},
        {"control shift",
         {XK_Control_L, XK_Shift_L},
         XK_w,
         platform::ControlFlag | platform::ShiftFlag,
         "\x17",
         "W",
         13},
        {"alt", {XK_Alt_L}, XK_w, platform::OptionFlag, "w", "w", 13},
        {"super", {XK_Super_L}, XK_w, platform::CommandFlag, "w", "w", 13},
        {"shifted digit", {XK_Shift_L}, XK_1, platform::ShiftFlag, "!", "!", 18},
        {"return", {}, XK_Return, 0, "\r", "\r", 36},
    };
    Recorder keys;
    const auto token = monitors.addGlobalMonitor(EventMasks::keyUp, keys.handler());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        keys.events.clear();
        poster.key(c.key, c.modifiers);
        // Releasing the modifiers is no key of interest here; the key's own release comes first.
        ASSERT_TRUE(runEventsUntil([&] { return keys.events.size() == 1 + c.modifiers.size(); }));
        const InputEvent& up = keys.events[0];
        EXPECT_EQ(up.type, EventType::KeyUp);
        EXPECT_EQ(up.modifierFlags, c.flags);
        EXPECT_EQ(up.characters, c.characters);
        EXPECT_EQ(up.charactersIgnoringModifiers, c.charactersIgnoringModifiers);
        EXPECT_EQ(up.keyCode, c.keyCode);
    }
}

TEST_F(EventMonitorsTest, CapsLockShowsInTheFlagsAndTheTypedCaseOnly) {
    Recorder keys;
    const auto token = monitors.addGlobalMonitor(EventMasks::keyUp, keys.handler());
    poster.key(XK_Caps_Lock);
    poster.key(XK_w);
    ASSERT_TRUE(runEventsUntil([&] { return keys.events.size() == 2; }));
    const InputEvent& up = keys.events[1];
    EXPECT_EQ(up.modifierFlags, platform::CapsLockFlag);
    EXPECT_EQ(up.characters, "W");
    EXPECT_EQ(up.charactersIgnoringModifiers, "w");
    poster.key(XK_Caps_Lock);
}

TEST_F(EventMonitorsTest, EachMonitorGetsTheTypesOfItsMaskOnce) {
    Recorder left, right, both, leftUp, keyDown;
    const auto leftToken = monitors.addGlobalMonitor(EventMasks::leftMouseDown, left.handler());
    const auto rightToken = monitors.addGlobalMonitor(EventMasks::rightMouseDown, right.handler());
    const auto bothToken = monitors.addGlobalMonitor(
        EventMasks::leftMouseDown | EventMasks::rightMouseDown, both.handler());
    const auto upToken = monitors.addGlobalMonitor(EventMasks::leftMouseUp, leftUp.handler());
    const auto keyToken = monitors.addGlobalMonitor(EventMasks::keyDown, keyDown.handler());

    poster.click(200, 150, Button1);
    poster.click(200, 150, Button3);
    poster.key(XK_a);
    waitForSentinel();

    using Types = std::vector<EventType>;
    EXPECT_EQ(left.types(), Types{EventType::LeftMouseDown});
    EXPECT_EQ(right.types(), Types({EventType::RightMouseDown}));
    EXPECT_EQ(both.types(), Types({EventType::LeftMouseDown, EventType::RightMouseDown}));
    EXPECT_EQ(leftUp.types(), Types{EventType::LeftMouseUp});
    EXPECT_EQ(keyDown.types(), Types({EventType::KeyDown, EventType::KeyDown}));
    EXPECT_EQ(keyDown.events[0].charactersIgnoringModifiers, "a");
}

TEST_F(EventMonitorsTest, ARemovedMonitorGetsNothingMore) {
    Recorder removed, kept;
    auto removedToken = monitors.addGlobalMonitor(EventMasks::leftMouseDown, removed.handler());
    const auto keptToken = monitors.addGlobalMonitor(EventMasks::leftMouseDown, kept.handler());
    poster.click(150, 150);
    ASSERT_TRUE(runEventsUntil([&] { return kept.events.size() == 1; }));

    removedToken.reset();
    EXPECT_FALSE(removedToken.isInstalled());
    poster.click(150, 150);
    waitForSentinel();

    EXPECT_EQ(removed.events.size(), 1u);
    EXPECT_EQ(kept.events.size(), 2u);
}

TEST_F(EventMonitorsTest, ARemovedLastMonitorStopsTheRawEventsAndANewOneStartsThem) {
    Recorder first, second;
    auto token = monitors.addGlobalMonitor(EventMasks::rightMouseDown, first.handler());
    token.reset();
    poster.click(150, 150, Button3);
    waitForSentinel();
    token = monitors.addGlobalMonitor(EventMasks::rightMouseDown, second.handler());
    poster.click(150, 150, Button3);
    ASSERT_TRUE(runEventsUntil([&] { return second.events.size() == 1; }));
    EXPECT_TRUE(first.events.empty());
}

// The position is the pointer's when the event is read, so each click is read before the
// pointer moves on, as it is at a person's pace.
TEST_F(EventMonitorsTest, ClickCountGrowsWithQuickPressesOfOneButtonAtOnePlace) {
    Recorder clicks;
    const auto token = monitors.addGlobalMonitor(
        EventMasks::leftMouseDown | EventMasks::rightMouseDown, clicks.handler());
    struct Click {
        int x;
        int y;
        unsigned button;
        int count;
    };
    const std::vector<Click> sequence = {
        {150, 150, Button1, 1}, {150, 150, Button1, 2}, {151, 150, Button1, 3},
        {300, 250, Button1, 1}, {300, 250, Button3, 1}, {300, 250, Button3, 2},
    };
    for (const auto& click : sequence) {
        const std::size_t before = clicks.events.size();
        poster.click(click.x, click.y, click.button);
        ASSERT_TRUE(runEventsUntil([&] { return clicks.events.size() == before + 1; }));
        EXPECT_EQ(clicks.events.back().clickCount, click.count) << click.x << "," << click.y;
        EXPECT_EQ(clicks.events.back().location, QPointF(click.x, click.y));
    }
}

// A new window that takes the focus before the monitors watch it: the focus they read when
// they see it come is newer than the focus events queued before that answer came. The
// monitors read nothing until the event loop runs, which lets the window win the race.
TEST_F(EventMonitorsTest, ANewWindowFocusedBeforeItIsWatchedHasTheKeys) {
    unsigned long ownWindow = None;
    platform::X11EventMonitors watching(server.displayName().c_str(),
                                        [&](unsigned long window) { return window == ownWindow; });
    Recorder keys, clicks;
    const auto keysToken = watching.addGlobalMonitor(EventMasks::keyUp, keys.handler());
    const auto clicksToken = watching.addGlobalMonitor(EventMasks::leftMouseDown, clicks.handler());
    waitForSentinel();
    ASSERT_TRUE(runEventsUntil([&] { return keys.events.size() == 1; }));

    desktop::PeerWindow own(600, 400, 200, 150);
    ownWindow = own.window();
    XSetInputFocus(poster.connection(), PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(poster.connection(), False);
    ASSERT_TRUE(peer.focus());
    XSetInputFocus(poster.connection(), own.window(), RevertToPointerRoot, CurrentTime);
    poster.key(XK_a);
    ASSERT_TRUE(own.waitFor([&] { return !own.keys().empty(); }));
    // Once a click on the bare desktop after the key is in, the key has been read.
    poster.click(1270, 790);
    ASSERT_TRUE(runEventsUntil([&] { return clicks.events.size() == 1; }));
    EXPECT_EQ(keys.events.size(), 1u);  // the sentinel's key only
}

// The program's own windows: Qt windows on the same server.
class OwnWindowTest : public EventMonitorsTest {
  protected:
    void SetUp() override {
        own.setGeometry(600, 400, 200, 150);
        child.setGeometry(20, 20, 100, 80);
        own.show();
        ASSERT_TRUE(
            runEventsUntil([&] { return own.windowHandle() && own.windowHandle()->isExposed(); }));
    }

    // Openbox, once it has taken in the windows there and moved the focus: it takes the
    // selection first.
    void startWindowManager() {
        manager = std::make_unique<desktop::ChildProcess>(
            std::vector<std::string>{"env", "DISPLAY=" + server.displayName(), "openbox"});
        ASSERT_TRUE(runEventsUntil(
            [&] {
                return XGetSelectionOwner(poster.connection(),
                                          XInternAtom(poster.connection(), "WM_S0", False)) != None;
            },
            5s));
        ASSERT_TRUE(windowManagerCaughtUp(poster.connection()));
    }

    QWidget own;
    // A child widget that ignores clicks, so that Qt hands them on to its parent as well.
    QWidget child{&own};
    std::unique_ptr<desktop::ChildProcess> manager;
};

TEST_F(OwnWindowTest, ClicksOnOwnWindowsGoToLocalMonitorsOnlyAndOnce) {
    Recorder global, local;
    const auto globalToken = monitors.addGlobalMonitor(EventMasks::leftMouseDown, global.handler());
    const auto localToken = monitors.addLocalMonitor(EventMasks::leftMouseDown, local.handler());

    poster.click(650, 450);  // on the child widget
    ASSERT_TRUE(runEventsUntil([&] { return local.events.size() == 1; }));
    // The global monitors place a click by the pointer when they read it: read it before the
    // pointer moves on.
    waitForSentinel();
    poster.click(150, 150);  // on the other client's window
    ASSERT_TRUE(runEventsUntil([&] { return global.events.size() == 1; }));
    waitForSentinel();

    ASSERT_EQ(local.events.size(), 1u);
    EXPECT_EQ(local.events[0].location, QPointF(650, 450));
    EXPECT_EQ(local.events[0].clickCount, 1);
    ASSERT_EQ(global.events.size(), 1u);
    EXPECT_EQ(global.events[0].location, QPointF(150, 150));
}

TEST_F(OwnWindowTest, KeysToTheFocusedOwnWindowGoToLocalMonitorsOnly) {
    Recorder global, local;
    const auto globalToken = monitors.addGlobalMonitor(EventMasks::keyUp, global.handler());
    const auto localToken = monitors.addLocalMonitor(EventMasks::keyUp, local.handler());
    own.activateWindow();
    ASSERT_TRUE(
        runEventsUntil([&] { return QGuiApplication::focusWindow() == own.windowHandle(); }));

    poster.key(XK_w, {XK_Shift_L});
    ASSERT_TRUE(runEventsUntil([&] { return local.events.size() == 2; }));
    // The global monitors direct a key by the focus when they read it: read the keys before the
    // focus moves on, which a click on the bare desktop after them shows.
    Recorder desktopClicks;
    const auto desktopToken =
        monitors.addGlobalMonitor(EventMasks::leftMouseDown, desktopClicks.handler());
    poster.click(1270, 790);
    ASSERT_TRUE(runEventsUntil([&] { return desktopClicks.events.size() == 1; }));
    ASSERT_TRUE(peer.focus());
    poster.key(XK_q);
    ASSERT_TRUE(runEventsUntil([&] { return global.events.size() == 1; }));

    EXPECT_EQ(local.events[0].characters, "W");
    EXPECT_EQ(local.events[0].charactersIgnoringModifiers, "W");
    EXPECT_EQ(local.events[0].modifierFlags, platform::ShiftFlag);
    EXPECT_EQ(local.events[0].keyCode, 13);
    EXPECT_EQ(global.events[0].charactersIgnoringModifiers, "q");
}

// The focus is followed from the server's events: typing asks the server nothing, however many
// keys come, and a peer that takes the focus has the next key.
TEST_F(OwnWindowTest, KeysAskTheServerNothingAndFollowTheFocusAsItMoves) {
    Recorder global;
    const auto globalToken = monitors.addGlobalMonitor(EventMasks::keyUp, global.handler());
    waitForSentinel();
    FocusQuestionCounter questions(server.displayName());
    ASSERT_TRUE(questions.isRecording());
    constexpr int keys = 20;
    for (int i = 0; i < keys; ++i) poster.key(XK_a);
    ASSERT_TRUE(runEventsUntil([&] { return global.events.size() == keys + 1; }));
    EXPECT_EQ(questions.stop(), 0);

    Recorder local;
    const auto localToken = monitors.addLocalMonitor(EventMasks::keyUp, local.handler());
    // Another client moves the focus: Qt's own request carries the time of the last event it
    // read, and the server drops it when the peer took the focus later than that.
    XSetInputFocus(poster.connection(), own.winId(), RevertToPointerRoot, CurrentTime);
    poster.flush();
    ASSERT_TRUE(
        runEventsUntil([&] { return QGuiApplication::focusWindow() == own.windowHandle(); }));
    poster.key(XK_b);
    ASSERT_TRUE(runEventsUntil([&] { return local.events.size() == 1; }));
    ASSERT_TRUE(peer.focus());
    poster.key(XK_c);
    ASSERT_TRUE(runEventsUntil([&] { return global.events.size() == keys + 2; }));
    waitForSentinel();
    ASSERT_EQ(global.events.size(), keys + 3u);  // c and the sentinel's key, never b
    EXPECT_EQ(global.events[keys + 1].charactersIgnoringModifiers, "c");
}

// With the focus on the pointer root, as a bare X server starts, keys go to the window under
// the pointer, which the monitors follow from crossing events.
TEST_F(OwnWindowTest, WithTheFocusOnThePointerRootKeysGoWhereThePointerIs) {
    Recorder global;
    const auto globalToken = monitors.addGlobalMonitor(EventMasks::keyUp, global.handler());
    XSetInputFocus(poster.connection(), PointerRoot, RevertToPointerRoot, CurrentTime);
    XTestFakeMotionEvent(poster.connection(), 0, 700, 450, CurrentTime);  // over the own window
    poster.key(XK_a);
    XTestFakeMotionEvent(poster.connection(), 0, 150, 150, CurrentTime);  // over the peer
    poster.key(XK_b);
    ASSERT_TRUE(runEventsUntil([&] { return !global.events.empty(); }));
    waitForSentinel();
    ASSERT_EQ(global.events.size(), 2u);  // b and the sentinel's key
    EXPECT_EQ(global.events[0].charactersIgnoringModifiers, "b");
}

// Under a window manager the program's window sits in a frame, and the manager moves the focus.
TEST_F(OwnWindowTest, UnderAWindowManagerTheFocusInAFrameIsFollowed) {
    ASSERT_NO_FATAL_FAILURE(startWindowManager());
    QWidget managed;
    managed.setGeometry(500, 300, 200, 150);
    managed.show();
    Recorder global, local;
    const auto globalToken = monitors.addGlobalMonitor(EventMasks::keyUp, global.handler());
    const auto localToken = monitors.addLocalMonitor(EventMasks::keyUp, local.handler());
    ASSERT_TRUE(runEventsUntil(
        [&] { return managed.windowHandle() && managed.windowHandle()->isExposed(); }));
    // As a pager asks: an application's own request may be refused as a focus theft.
    constexpr long kPagerSource = 2;
    askWindowManager(poster.connection(), managed.winId(), "_NET_ACTIVE_WINDOW", kPagerSource);
    ASSERT_TRUE(runEventsUntil(
        [&] { return QGuiApplication::focusWindow() == managed.windowHandle(); }, 5s));
    // The manager may have focused the new window by itself before it acted on the request.
    ASSERT_TRUE(windowManagerCaughtUp(poster.connection()));
    poster.key(XK_a);
    // The peer's focus request could overtake the key on its way through the server.
    ASSERT_TRUE(runEventsUntil([&] { return local.events.size() == 1; }));
    ASSERT_TRUE(peer.focus());
    poster.key(XK_b);
    ASSERT_TRUE(runEventsUntil([&] { return !global.events.empty(); }));
    waitForSentinel();
    ASSERT_EQ(global.events.size(), 2u);  // b and the sentinel's key
    EXPECT_EQ(global.events[0].charactersIgnoringModifiers, "b");
}

// The child of the root that holds `window`: a window manager's frame, or the window itself.
Window topLevelOf(Display* display, Window window) {
    const Window root = DefaultRootWindow(display);
    for (;;) {
        Window rootReturn = None, parent = None, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, window, &rootReturn, &parent, &children, &count)) return None;
        if (children) XFree(children);
        if (parent == root) return window;
        window = parent;
    }
}

Window topLevelUnderPointer(Display* display) {
    Window root = None, child = None;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned mask = 0;
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y,
                  &mask);
    return child;
}

// Waits without running the event loop, so that no monitor reads meanwhile.
bool waitAtTheServer(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// With no window manager and with one that frames the windows; a window of the program
// elsewhere.
class ClosingWindowTest : public OwnWindowTest, public ::testing::WithParamInterface<bool> {};

// A press and release posted at once on a window of the program over another application's
// window that closes at the click: the monitors read the press only once the window is gone
// at the server, as when Qt has handled the click and closed the window first. The press went
// to the program's window and is never reported as the other application's.
TEST_P(ClosingWindowTest, APressOnAWindowThatClosedBeforeItWasReadIsNeverAnotherApplications) {
    if (GetParam()) ASSERT_NO_FATAL_FAILURE(startWindowManager());
    using Kind = desktop::PeerWindow::Kind;
    desktop::PeerWindow beneath(100, 450, 300, 200, Kind::Managed);
    desktop::PeerWindow closing(150, 500, 100, 60, Kind::Managed);
    Display* const display = poster.connection();
    platform::X11EventMonitors watching(server.displayName().c_str(), [&](unsigned long window) {
        return window == closing.window();
    });
    Recorder global, keys;
    const auto globalToken = watching.addGlobalMonitor(
        EventMasks::leftMouseDown | EventMasks::leftMouseUp, global.handler());
    const auto keysToken = watching.addGlobalMonitor(EventMasks::keyUp, keys.handler());
    // Once a key up that goes to the other client is in, these monitors have read everything.
    const auto caughtUp = [&] {
        const std::size_t before = keys.events.size();
        waitForSentinel();
        return runEventsUntil([&] { return keys.events.size() > before; });
    };
    XTestFakeMotionEvent(display, 0, 200, 530, CurrentTime);
    constexpr int tries = 20;
    for (int i = 0; i < tries; ++i) {
        SCOPED_TRACE("try " + std::to_string(i));
        if (i > 0) XMapRaised(closing.connection(), closing.window());
        XSync(closing.connection(), False);
        ASSERT_TRUE(waitAtTheServer([&] {
            const Window top = topLevelOf(display, closing.window());
            return top != closing.window() || !GetParam() ? topLevelUnderPointer(display) == top
                                                          : false;
        })) << "the program's window is not under the pointer";
        ASSERT_TRUE(caughtUp());
        poster.click(200, 530);
        // The window has the press and the release, as Qt has before it closes its window.
        ASSERT_TRUE(closing.waitFor([&] { return closing.buttons().size() == 2u * (i + 1); }))
            << "the click missed the program's window";
        XUnmapWindow(closing.connection(), closing.window());
        XSync(closing.connection(), False);
        const Window other = topLevelOf(display, beneath.window());
        ASSERT_TRUE(waitAtTheServer([&] { return topLevelUnderPointer(display) == other; }));
        ASSERT_TRUE(caughtUp());
    }
    beneath.pump();
    EXPECT_TRUE(global.events.empty()) << global.events.size() << " presses and releases of "
                                       << tries << " clicks counted as the other client's";
    EXPECT_TRUE(beneath.buttons().empty());
}

INSTANTIATE_TEST_SUITE_P(WindowManager, ClosingWindowTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "openbox" : "none"; });

// A click catcher's window is the program's too: a click it holds back reached no other
// application, and the catcher's owner handles it.
TEST_F(OwnWindowTest, ClicksACatcherHoldsBackAreNotReportedAsAnotherApplications) {
    platform::X11ClickCatchers catchers;
    const auto catcher = catchers.make(&own);
    catcher->setGeometry(QRect(0, 0, 1280, 800));
    int caught = 0;
    catcher->onButtonPress([&](const platform::CaughtButton&) { ++caught; });
    Recorder global;
    const auto globalToken = monitors.addGlobalMonitor(EventMasks::leftMouseDown, global.handler());

    catcher->setCatching(true);
    poster.click(150, 150);  // over the other client's window, under the catcher
    ASSERT_TRUE(runEventsUntil([&] { return caught == 1; }));
    waitForSentinel();
    EXPECT_TRUE(global.events.empty());

    catcher->setCatching(false);
    poster.click(150, 150);
    ASSERT_TRUE(runEventsUntil([&] { return global.events.size() == 1; }));
    EXPECT_EQ(global.events[0].location, QPointF(150, 150));
    EXPECT_EQ(caught, 1);
}

TEST_F(OwnWindowTest, ARemovedLocalMonitorGetsNothingMore) {
    Recorder removed, kept;
    auto removedToken = monitors.addLocalMonitor(EventMasks::leftMouseDown, removed.handler());
    const auto keptToken = monitors.addLocalMonitor(EventMasks::leftMouseDown, kept.handler());
    poster.click(700, 500);
    ASSERT_TRUE(runEventsUntil([&] { return kept.events.size() == 1; }));
    removedToken.reset();
    poster.click(700, 500);
    ASSERT_TRUE(runEventsUntil([&] { return kept.events.size() == 2; }));
    EXPECT_EQ(removed.events.size(), 1u);
    EXPECT_EQ(kept.events[1].clickCount, 2);
}

}  // namespace
