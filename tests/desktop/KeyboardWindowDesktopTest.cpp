#include <QAbstractButton>
#include <QApplication>
#include <QMargins>
#include <QRect>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Screens/AlertBox.h"
#include "Screens/AlertBoxWC.h"
#include "Screens/CommonFunctions.h"
#include "Screens/KeyboardGeometry.h"
#include "Screens/ModeState.h"
#include "Screens/SharedObjects.h"
#include "Screens/WindowSwitcher.h"
#include "Screens/keyboard/KeyCaptionTables.h"
#include "Screens/keyboard/KeyboardWC.h"
#include "platform/Platform.h"
#include "platform/input/KeyCodeTable.h"
#include "platform/input/X11EventMonitors.h"
#include "platform/keyboard/XkbInputSources.h"
#include "tests/desktop/support/ChildProcess.h"
#include "tests/desktop/support/EventLoop.h"
#include "tests/desktop/support/PeerWindow.h"
#include "tests/desktop/support/QtApplication.h"
#include "tests/desktop/support/RealServices.h"
#include "tests/desktop/support/WindowFrame.h"
#include "tests/desktop/support/XvfbServer.h"
#include "tests/fakes/FakeScriptRunner.h"

// Last: Xlib's macros clash with names in the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;

// The program's keyboard window on a private Xvfb of 1280 x 800, with or without a window
// manager, and a peer window with the keyboard focus. The keys are clicked through the X server
// as a user's clicks are.
class KeyboardWindowDesktopTest : public ::testing::TestWithParam<bool> {
  protected:
    KeyboardWindowDesktopTest() {
        services.install(
            {.eventMonitors = &monitors, .inputSources = &inputSources, .scriptRunner = &scripts});
        resetModeState();
        storeKeyboardBaseSize(588, 245);
        sharedCommonFunctions().settingsKBModal->layoutBtnTag = 102;
        if (GetParam()) windowManager.emplace(std::vector<std::string>{"openbox"});
    }
    ~KeyboardWindowDesktopTest() override {
        if (keyboardWindowController) keyboardWindowController->close();
        if (auto* list = WindowSwitcher::shown()) list->close();
        AlertBoxWC::closeAlertWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        discardSharedCommonFunctions();
        if (connection) XCloseDisplay(connection);
    }

    // Runs Qt's events and reads the peer's until `done` holds or `timeout` passes.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 3s) {
        return desktop::runEventsUntil(done, timeout, [this] { peer.pump(); });
    }

    // Whether the window manager frames new windows yet: it announces itself before it has
    // started, and a window mapped in between is never shown.
    bool windowManagerFramesWindows() {
        const Window probe =
            XCreateSimpleWindow(connection, DefaultRootWindow(connection), 0, 0, 10, 10, 0, 0, 0);
        XMapWindow(connection, probe);
        XSync(connection, False);
        const bool framed = runUntil([&] { return frameExtents(probe); }, 10s);
        XDestroyWindow(connection, probe);
        XSync(connection, False);
        return framed;
    }

    Window focusedWindow() {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(connection, &focus, &revert);
        return focus;
    }

    // The window the window manager holds active.
    unsigned long activeWindow() {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(connection, DefaultRootWindow(connection),
                           XInternAtom(connection, "_NET_ACTIVE_WINDOW", False), 0, 1, False,
                           XA_WINDOW, &type, &format, &count, &after, &data);
        const unsigned long active = data && count ? *reinterpret_cast<unsigned long*>(data) : 0;
        if (data) XFree(data);
        return active;
    }

    // Whether the focus lies in the tree of the top-level window `top` (GTK focuses a child of
    // its window), within the wait.
    bool focusComesInto(unsigned long top) {
        return runUntil([&] {
            Window focus = focusedWindow(), root = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            while (focus != top && focus > PointerRoot &&
                   XQueryTree(connection, focus, &root, &parent, &children, &count)) {
                if (children) XFree(children);
                if (parent == root) break;
                focus = parent;
            }
            return focus == top;
        });
    }

    // Opens the keyboard at this zoom, as the toolbar does, and waits until it is on screen.
    KeyboardVC* openKeyboard(int widthZoom, int heightZoom) {
        auto& settings = *sharedCommonFunctions().settingsKBModal;
        settings.widthZoom = widthZoom;
        settings.heightZoom = heightZoom;
        sharedCommonFunctions().showKeyboard();
        if (!keyboardWindowController) return nullptr;
        QWidget* panel = keyboardWindowController->window();
        const bool shown = runUntil([&] {
            return panel->windowHandle() && panel->windowHandle()->isExposed() &&
                   (!GetParam() || frameExtents(panel->winId()));
        });
        runUntil([] { return false; }, 100ms);  // the window manager's last move
        return shown ? keyboardWindowController->contentViewController() : nullptr;
    }

    // Whether the window manager has framed the window.
    bool frameExtents(WId window) { return desktop::frameExtents(connection, window).has_value(); }

    // The window's whole frame on the root window, the manager's decoration included, as the X
    // server has it.
    QRect wholeFrame(QWidget* panel) {
        Window root = 0, child = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        XGetGeometry(connection, panel->winId(), &root, &x, &y, &width, &height, &border, &depth);
        XTranslateCoordinates(connection, panel->winId(), root, 0, 0, &x, &y, &child);
        const QRect client(x, y, static_cast<int>(width), static_cast<int>(height));
        return client.marginsAdded(
            desktop::frameExtents(connection, panel->winId()).value_or(QMargins()));
    }

    // Where a widget's centre is on the root window, as the X server has it.
    QPoint rootCentre(QWidget* widget) {
        QWidget* panel = widget->window();
        const QPoint inPanel = widget->mapTo(panel, widget->rect().center());
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(connection, panel->winId(), DefaultRootWindow(connection),
                              inPanel.x(), inPanel.y(), &x, &y, &child);
        return {x, y};
    }

    void clickAt(QPoint at) {
        XTestFakeMotionEvent(connection, -1, at.x(), at.y(), CurrentTime);
        XTestFakeButtonEvent(connection, 1, True, CurrentTime);
        XTestFakeButtonEvent(connection, 1, False, CurrentTime);
        XSync(connection, False);
    }

    // Clicks the key through the X server and returns the key presses the peer received.
    std::vector<desktop::KeyRecord> click(KeyboardVC& keyboard, const char* outlet) {
        const std::size_t before = peer.keyPresses().size();
        clickKey(keyboard, outlet);
        // The poster waits for the server after each key; one round trip brings the events.
        XSync(peer.connection(), False);
        peer.pump();
        EXPECT_EQ(focusedWindow(), peer.window()) << "after " << outlet;
        const auto presses = peer.keyPresses();
        return {presses.begin() + before, presses.end()};
    }

    // Clicks the key through the X server as a user does, until the keyboard has it.
    void clickKey(KeyboardVC& keyboard, const char* outlet) {
        KeyButton* key = keyboard.key(outlet);
        if (!key) {
            ADD_FAILURE() << "no key " << outlet;
            return;
        }
        // A user's click comes once the last key's modifiers are up (Alt stays down a moment
        // past a window key).
        runUntil([&] {
            char keys[32];
            XQueryKeymap(connection, keys);
            return std::all_of(std::begin(keys), std::end(keys), [](char k) { return k == 0; });
        });
        int clicks = 0;
        const auto counter = QObject::connect(key, &KeyButton::clicked, [&] { ++clicks; });
        clickAt(rootCentre(key));
        EXPECT_TRUE(runUntil([&] { return clicks == 1; })) << outlet << " was not clicked";
        QObject::disconnect(counter);
    }

    std::string typed(const std::vector<desktop::KeyRecord>& presses) {
        std::string text;
        for (const auto& press : presses) text += press.text;
        return text;
    }
    std::vector<KeySym> keysyms(const std::vector<desktop::KeyRecord>& presses) {
        std::vector<KeySym> syms;
        for (const auto& press : presses) syms.push_back(press.keysym);
        return syms;
    }

    // Every key of the keyboard, clicked once, types, posts or does what it should.
    void clickEveryKey(KeyboardVC& keyboard) {
        std::string expected, text;
        const auto numbers = numberRowCaptions(NumberRowTable::Plain, CaptionLayout::US);
        for (std::size_t index = 0; index < numberRowKeyCount; ++index) {
            expected += numbers[index].toStdString();
            text += typed(click(keyboard, numberRowKeyNames[index]));
        }
        const auto letters = letterCaptions(LetterTable::Plain, CaptionLayout::US);
        for (std::size_t index = 0; index < letterKeyCount; ++index) {
            expected += letters[index].toStdString();
            text += typed(click(keyboard, letterKeyNames[index]));
        }
        text += typed(click(keyboard, "spaceKey"));
        EXPECT_EQ(text, expected + " ");

        struct Named {
            const char* outlet;
            KeySym keysym;
        };
        const Named named[] = {
            {"tabKey", XK_Tab},     {"returnKey", XK_Return}, {"deleteKey", XK_BackSpace},
            {"leftKey", XK_Left},   {"upKey", XK_Up},         {"downKey", XK_Down},
            {"rightKey", XK_Right},
        };
        for (const auto& [outlet, keysym] : named)
            EXPECT_EQ(keysyms(click(keyboard, outlet)), std::vector<KeySym>{keysym}) << outlet;

        const std::pair<const char*, platform::MediaKey> mediaKeys[] = {
            {"f1Key", platform::MediaKey::BrightnessDown},
            {"f2Key", platform::MediaKey::BrightnessUp},
            {"f5Key", platform::MediaKey::IlluminationDown},
            {"f6Key", platform::MediaKey::IlluminationUp},
            {"f7Key", platform::MediaKey::Previous},
            {"f8Key", platform::MediaKey::Play},
            {"f9Key", platform::MediaKey::Next},
            {"f10Key", platform::MediaKey::Mute},
            {"f11Key", platform::MediaKey::SoundDown},
            {"f12Key", platform::MediaKey::SoundUp},
        };
        for (const auto& [outlet, mediaKey] : mediaKeys)
            EXPECT_EQ(keysyms(click(keyboard, outlet)),
                      std::vector<KeySym>{*platform::mediaKeysym(mediaKey)})
                << outlet;
        scripts.ran.clear();
        EXPECT_TRUE(click(keyboard, "f3Key").empty());
        EXPECT_TRUE(click(keyboard, "f4Key").empty());
        EXPECT_EQ(scripts.ran, QStringList({"Mission", "launchpad"}));

        // The sticky modifiers: each holds for the next key only, caps lock until clicked again.
        EXPECT_TRUE(click(keyboard, "fnKey").empty());
        EXPECT_EQ(keysyms(click(keyboard, "f1Key")), std::vector<KeySym>{XK_F1});
        EXPECT_TRUE(click(keyboard, "lShiftKey").empty());
        EXPECT_EQ(typed(click(keyboard, "hKey")), "H");
        EXPECT_EQ(typed(click(keyboard, "iKey")), "i");
        EXPECT_TRUE(click(keyboard, "shiftKey").empty());
        EXPECT_EQ(typed(click(keyboard, "oneKey")), "!");
        EXPECT_TRUE(click(keyboard, "capsKey").empty());
        EXPECT_EQ(typed(click(keyboard, "oKey")), "O");
        EXPECT_EQ(typed(click(keyboard, "kKey")), "K");
        EXPECT_TRUE(click(keyboard, "capsKey").empty());
        EXPECT_TRUE(click(keyboard, "optionKey").empty());
        EXPECT_EQ(typed(click(keyboard, "oKey")), "ø");
        for (const char* silent :
             {"contolKey", "escKey", "commandKey", "rightCommandKey", "ejectKey"})
            EXPECT_TRUE(click(keyboard, silent).empty()) << silent;
        EXPECT_EQ(typed(click(keyboard, "aKey")), "a") << "esc released control";
    }

    desktop::XvfbServer server;
    std::unique_ptr<QApplication> application = desktop::xcbApplication();
    ::Display* connection = XOpenDisplay(server.displayName().c_str());
    std::optional<desktop::ChildProcess> windowManager;
    desktop::RealServices services;
    platform::XkbInputSources inputSources{services.notifications};
    fakes::FakeScriptRunner scripts;
    // The keyboard's beam hears clicks elsewhere through them.
    platform::X11EventMonitors monitors{server.displayName().c_str()};
    desktop::PeerWindow peer{100, 100, 400, 300, desktop::PeerWindow::Kind::Managed};
};

TEST_P(KeyboardWindowDesktopTest, EveryKeyTypesIntoTheFocusedPeerAtEveryZoom) {
    ASSERT_TRUE(connection);
    if (GetParam()) ASSERT_TRUE(windowManagerFramesWindows());
    ASSERT_TRUE(peer.focus());

    for (const auto& [widthZoom, heightZoom] : {std::pair{75, 75}, {150, 150}, {150, 75}}) {
        SCOPED_TRACE(std::to_string(widthZoom) + " / " + std::to_string(heightZoom));
        KeyboardVC* keyboard = openKeyboard(widthZoom, heightZoom);
        ASSERT_TRUE(keyboard);
        QWidget* panel = keyboardWindowController->window();
        EXPECT_EQ(focusedWindow(), peer.window()) << "opening took the focus";

        XWMHints* hints = XGetWMHints(connection, panel->winId());
        ASSERT_TRUE(hints);
        EXPECT_TRUE(hints->flags & InputHint);
        EXPECT_FALSE(hints->input) << "the window manager is told the panel takes no input";
        XFree(hints);

        // Wholly on the screen, though no text field was clicked.
        const QPoint topLeft = rootCentre(panel) - panel->rect().center();
        EXPECT_TRUE(QRect(0, 0, 1280, 800).contains(QRect(topLeft, panel->size())));

        clickEveryKey(*keyboard);
        if (GetParam()) {
            // The window manager's title bar, where a user drags the panel.
            clickAt(topLeft + QPoint(panel->width() / 2, -8));
            runUntil([] { return false; }, 200ms);
            EXPECT_EQ(focusedWindow(), peer.window()) << "a click on the title bar";
        }
    }
    EXPECT_EQ(peer.focusLosses(), 0);
}

TEST_P(KeyboardWindowDesktopTest, TheZoomButtonsResizeTheKeysUnderThePointer) {
    ASSERT_TRUE(connection);
    if (GetParam()) ASSERT_TRUE(windowManagerFramesWindows());
    ASSERT_TRUE(peer.focus());
    KeyboardVC* keyboard = openKeyboard(100, 100);
    ASSERT_TRUE(keyboard);
    QWidget* panel = keyboardWindowController->window();
    for (int press = 0; press < 3; ++press) click(*keyboard, "increaseButton");
    EXPECT_TRUE(runUntil([&] { return panel->width() == qRound(588 * 1.15) + 20; }));
    EXPECT_EQ(sharedCommonFunctions().settingsKBModal->widthZoom.get(), 115);
    EXPECT_EQ(typed(click(*keyboard, "qKey")), "q");
    EXPECT_EQ(typed(click(*keyboard, "mKey")), "m");
    click(*keyboard, "decreaseButton");
    EXPECT_TRUE(runUntil([&] { return panel->width() == qRound(588 * 1.1) + 20; }));
    EXPECT_EQ(typed(click(*keyboard, "zKey")), "z");
    click(*keyboard, "closeKeyBoardButton");
    EXPECT_FALSE(keyboardShown);
    EXPECT_EQ(focusedWindow(), peer.window());
    EXPECT_EQ(peer.focusLosses(), 0);
}

// Another application's text field, a GTK one: prints its window once shown ("window XID"),
// then after every change what was added at the end, as UTF-8 in hexadecimal ("add c3a9"), or
// else its whole text ("text 68c3a9"), and "closed" once its window is closed.
const char* const gtkTextFieldScript = R"(
import gi
gi.require_version("Gtk", "3.0")
gi.require_version("GdkX11", "3.0")
from gi.repository import Gtk, GLib, GdkX11
window = Gtk.Window(title="Text field")
window.move(100, 100)
entry = Gtk.Entry()
entry.set_size_request(400, 40)
window.add(entry)
window.show_all()
entry.grab_focus()
last = ""
def changed(field):
    global last
    text = field.get_text()
    if text.startswith(last):
        print("add", text[len(last):].encode().hex(), flush=True)
    else:
        print("text", text.encode().hex(), flush=True)
    last = text
entry.connect("changed", changed)
def closed(_):
    print("closed", flush=True)
    Gtk.main_quit()
window.connect("destroy", closed)
def ready():
    print("window", window.get_window().get_xid(), flush=True)
    return False
GLib.timeout_add(300, ready)
Gtk.main()
)";

// The GTK text field's window, once it has shown, or 0.
unsigned long gtkFieldWindow(desktop::ChildProcess& field) {
    std::istringstream shown(field.readLine(10s));
    std::string word;
    unsigned long window = 0;
    return shown >> word >> window && word == "window" ? window : 0;
}

// The GTK text field running, and its window once shown (0 when it did not show).
struct GtkField {
    desktop::ChildProcess process{{"/usr/bin/python3", "-c", gtkTextFieldScript},
                                  desktop::ChildProcess::Output::Pipe};
    const unsigned long window = gtkFieldWindow(process);
};

// Option is Alt with the keys that type no character, and command with tab is Alt+Tab, the
// desktop's switch of applications: the window manager's keys switch and close windows. The
// space bar keeps its no-break space.
TEST_P(KeyboardWindowDesktopTest, OptionAndCommandGiveTheDesktopsWindowKeys) {
    ASSERT_TRUE(connection);
    if (GetParam()) ASSERT_TRUE(windowManagerFramesWindows());
    ASSERT_TRUE(peer.focus());
    KeyboardVC* keyboard = openKeyboard(100, 100);
    ASSERT_TRUE(keyboard);
    const struct {
        std::vector<const char*> modifiers;
        const char* outlet;
        KeySym keysym;
        unsigned state;
        bool windowManagerTakesIt;  // openbox's own key
    } keys[] = {
        {{"optionKey"}, "tabKey", XK_Tab, Mod1Mask, true},
        {{"lShiftKey", "optionKey"}, "tabKey", XK_Tab, Mod1Mask | ShiftMask, true},
        {{"commandKey"}, "tabKey", XK_Tab, Mod1Mask, true},
        {{"optionKey", "fnKey"}, "f4Key", XK_F4, Mod1Mask, true},
        {{"optionKey"}, "leftKey", XK_Left, Mod1Mask, false},
        {{"optionKey"}, "returnKey", XK_Return, Mod1Mask, false},
        {{"optionKey"}, "spaceKey", XK_nobreakspace, 0, false},
        {{"commandKey"}, "leftKey", XK_Left, ControlMask, false},
    };
    for (const auto& key : keys) {
        if (GetParam() && key.windowManagerTakesIt) continue;
        SCOPED_TRACE(std::string(key.modifiers.front()) + " " + key.outlet);
        for (const char* modifier : key.modifiers) EXPECT_TRUE(click(*keyboard, modifier).empty());
        auto presses = click(*keyboard, key.outlet);
        // The modifier keys held around it come as presses of their own.
        std::erase_if(presses, [](const auto& press) { return IsModifierKey(press.keysym); });
        ASSERT_EQ(keysyms(presses), std::vector<KeySym>{key.keysym});
        EXPECT_EQ(presses.front().state & (Mod1Mask | ShiftMask | ControlMask), key.state);
    }
    if (!GetParam()) return;

    // Under the window manager: option+tab and command+tab switch between the peer and another
    // application, and option+fn+F4 closes that application's window.
    GtkField gtk;
    auto& field = gtk.process;
    const unsigned long fieldWindow = gtk.window;
    ASSERT_NE(fieldWindow, 0u) << "no text field";
    ASSERT_TRUE(peer.focus());
    // The manager switches from the window it knows as active.
    ASSERT_TRUE(runUntil([&] { return activeWindow() == peer.window(); }));
    // Between two windows each switch goes to the other one.
    unsigned long next = fieldWindow;
    for (const char* modifier : {"optionKey", "commandKey", "optionKey"}) {
        SCOPED_TRACE(modifier);
        clickKey(*keyboard, modifier);
        clickKey(*keyboard, "tabKey");
        EXPECT_TRUE(focusComesInto(next));
        EXPECT_TRUE(runUntil([&] { return activeWindow() == next; }));
        next = next == fieldWindow ? peer.window() : fieldWindow;
    }
    ASSERT_TRUE(focusComesInto(fieldWindow));
    clickKey(*keyboard, "optionKey");
    clickKey(*keyboard, "fnKey");
    clickKey(*keyboard, "f4Key");
    bool closed = false;
    runUntil(
        [&] {
            for (std::string line; !(line = field.readLine(10ms)).empty();)
                closed |= line == "closed";
            return closed;
        },
        5s);
    EXPECT_TRUE(closed) << "option+fn+F4 left the window open";
}

// F3 where the desktop has no overview of its own (its script fails): under a window manager,
// the program lists the open windows, none of its own, and a click on one brings it to the
// front while the list never takes the focus; without one an alert says why there is no list.
TEST_P(KeyboardWindowDesktopTest, F3ListsTheOpenWindowsAndAClickSwitchesToOne) {
    ASSERT_TRUE(connection);
    if (GetParam()) ASSERT_TRUE(windowManagerFramesWindows());
    GtkField gtk;
    const unsigned long fieldWindow = gtk.window;
    ASSERT_NE(fieldWindow, 0u) << "no text field";
    ASSERT_TRUE(peer.focus());
    KeyboardVC* keyboard = openKeyboard(100, 100);
    ASSERT_TRUE(keyboard);
    clickKey(*keyboard, "f3Key");
    ASSERT_EQ(scripts.ran, QStringList{"Mission"});
    scripts.finish(false);
    if (!GetParam()) {
        EXPECT_FALSE(WindowSwitcher::shown());
        EXPECT_EQ(alertTitle, "Windows cannot be switched");
        return;
    }
    ASSERT_TRUE(WindowSwitcher::shown());
    QWidget* list = WindowSwitcher::shown()->window();
    ASSERT_TRUE(
        runUntil([&] { return list->windowHandle() && list->windowHandle()->isExposed(); }));
    runUntil([] { return false; }, 200ms);  // the window manager's last move
    QStringList names;
    QAbstractButton* textField = nullptr;
    for (auto* button : list->findChildren<QAbstractButton*>()) {
        names << button->accessibleName();
        if (button->accessibleName() == "Text field") textField = button;
    }
    EXPECT_EQ(names, (QStringList{"Peer", "Text field", ""})) << "Cancel has its text only";
    EXPECT_EQ(focusedWindow(), peer.window()) << "the list took the focus";
    ASSERT_TRUE(textField);
    clickAt(rootCentre(textField));
    EXPECT_TRUE(focusComesInto(fieldWindow)) << "the window clicked did not come to the front";
    EXPECT_TRUE(runUntil([] { return !WindowSwitcher::shown(); }));
}

// The keyboard opened for a click near the top or the bottom of the screen lies wholly on the
// screen with its whole frame, the decoration included, and leaves the clicked point free; the
// origin the scanning modes read is that frame's, before and after a zoom.
TEST_P(KeyboardWindowDesktopTest, TheWholeFrameOpensBesideTheClickOnTheScreen) {
    ASSERT_TRUE(connection);
    if (GetParam()) ASSERT_TRUE(windowManagerFramesWindows());
    ASSERT_TRUE(peer.focus());
    const QRect screen(0, 0, 1280, 800);
    const auto origin = [](const QRect& frame) {
        return QPointF(frame.x(), 800 - frame.y() - frame.height());
    };
    for (int zoom : {75, 150}) {
        for (const QPoint clicked :
             {QPoint(640, 30), QPoint(1250, 30), QPoint(640, 770), QPoint(30, 770)}) {
            SCOPED_TRACE(testing::Message()
                         << zoom << " % at " << clicked.x() << ", " << clicked.y());
            autoKeyboardAnchor = QPointF(clicked.x(), 800 - clicked.y());
            KeyboardVC* keyboard = openKeyboard(zoom, zoom);
            ASSERT_TRUE(keyboard);
            QWidget* panel = keyboardWindowController->window();
            const QRect frame = wholeFrame(panel);
            if (GetParam()) EXPECT_GT(frame.height(), panel->height()) << "no decoration";
            EXPECT_TRUE(screen.contains(frame)) << frame.x() << ", " << frame.y() << " "
                                                << frame.width() << " x " << frame.height();
            EXPECT_FALSE(frame.contains(clicked));
            EXPECT_EQ(keyboardWindowOrigin, origin(frame));

            const int width = panel->width();
            click(*keyboard, zoom == 75 ? "increaseButton" : "decreaseButton");
            EXPECT_TRUE(runUntil([&] { return panel->width() != width; }));
            runUntil([] { return false; }, 100ms);  // the window manager's last move
            const QRect zoomed = wholeFrame(panel);
            EXPECT_TRUE(screen.contains(zoomed));
            EXPECT_EQ(keyboardWindowOrigin, origin(zoomed));
            EXPECT_EQ(zoomed.top(), frame.top()) << "the top edge stays";
            keyboardWindowController->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    EXPECT_EQ(peer.focusLosses(), 0);
}

// Closed from its frame, the keyboard counts as hidden, as when its own close button is clicked:
// the toolbar's button and the voice command open it again at the first try.
TEST_P(KeyboardWindowDesktopTest, ClosedFromItsFrameItCountsAsHiddenAndLeavesTheFocusAlone) {
    ASSERT_TRUE(connection);
    if (GetParam()) ASSERT_TRUE(windowManagerFramesWindows());
    ASSERT_TRUE(peer.focus());
    int toldOnOff = 0;
    const auto observer = services.notifications.addObserver(
        "KeyboardOnOff", [&](const platform::Notification&) { ++toldOnOff; });
    ASSERT_TRUE(openKeyboard(100, 100));
    toldOnOff = 0;
    desktop::closeFromFrame(connection, keyboardWindowController->window()->winId());
    EXPECT_TRUE(runUntil([] { return !keyboardWindowController; }));
    EXPECT_FALSE(keyboardShown);
    EXPECT_EQ(toldOnOff, 1);
    runUntil([] { return false; }, 500ms);  // a window manager's focus change comes late
    EXPECT_EQ(focusedWindow(), peer.window());
    EXPECT_EQ(peer.focusLosses(), 0);
}

// Every character key of every layout, clicked in every state of shift, option and caps lock
// (the modifier keys clicked first, as a user does), types into a GTK text field the caption
// the key shows then. A dead key, which shows its accent, waits for the next key, here the
// right arrow, to type it.
TEST_P(KeyboardWindowDesktopTest, EveryKeyTypesTheCaptionItShowsIntoAGtkField) {
    ASSERT_TRUE(connection);
    if (GetParam()) ASSERT_TRUE(windowManagerFramesWindows());
    GtkField gtk;
    auto& field = gtk.process;
    const unsigned long fieldWindow = gtk.window;
    ASSERT_NE(fieldWindow, 0u) << "no text field";
    XSetInputFocus(connection, fieldWindow, RevertToParent, CurrentTime);
    XSync(connection, False);
    KeyboardVC* keyboard = openKeyboard(100, 100);
    ASSERT_TRUE(keyboard);

    std::string text;  // the field's, as last printed
    const auto fieldShows = [&](const std::string& expected) {
        return runUntil([&] {
            for (std::string line; !(line = field.readLine(10ms)).empty();) {
                std::istringstream words(line);
                std::string kind, hex;
                words >> kind >> hex;
                if (kind == "text") text.clear();
                for (std::size_t at = 0; at + 1 < hex.size(); at += 2)
                    text += static_cast<char>(std::stoi(hex.substr(at, 2), nullptr, 16));
            }
            return text == expected;
        });
    };
    struct State {
        const char* name;
        bool capsLock, shift, option;
    };
    const State states[] = {
        {"plain", false, false, false},          {"shift", false, true, false},
        {"option", false, false, true},          {"shift+option", false, true, true},
        {"caps lock", true, false, false},       {"caps lock+shift", true, true, false},
        {"caps lock+option", true, false, true}, {"caps lock+shift+option", true, true, true},
    };
    const QString accents = QStringLiteral("`´^ˆ¨~˜");
    std::vector<std::string> wrong;
    std::string expected;
    for (const int tag : {100, 101, 102, 103, 104}) {
        sharedCommonFunctions().settingsKBModal->layoutBtnTag = tag;
        services.notifications.post("KeyboardLangChnage");
        for (const State& state : states) {
            if (state.capsLock != isCapsLockOn) clickKey(*keyboard, "capsKey");
            const auto typeKey = [&](const char* outlet) {
                if (state.shift) clickKey(*keyboard, "lShiftKey");
                if (state.option) clickKey(*keyboard, "optionKey");
                const QString caption = keyboard->key(outlet)->title();
                clickKey(*keyboard, outlet);
                if (caption.size() == 1 && accents.contains(caption))
                    clickKey(*keyboard, "rightKey");
                expected += caption.toStdString();
                if (!caption.isEmpty() && fieldShows(expected)) return;
                const QString end = QString::fromStdString(text).right(6);
                wrong.push_back(std::to_string(tag) + " " + state.name + " " + outlet +
                                " shows \"" + caption.toStdString() + "\", the field ends \"" +
                                end.toStdString() + "\"");
                expected = text;
            };
            for (const char* outlet : numberRowKeyNames) typeKey(outlet);
            for (const char* outlet : letterKeyNames) typeKey(outlet);
        }
    }
    EXPECT_TRUE(fieldShows(expected)) << text;
    EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

INSTANTIATE_TEST_SUITE_P(WindowManager, KeyboardWindowDesktopTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "openbox" : "none"; });

}  // namespace
