#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/accessibility/AtspiAccessibility.h"
#include "tests/desktop/support/PrivateSession.h"
#include "tests/desktop/support/XvfbServer.h"

// Last: Xlib's macros clash with names in the headers above.
#include <X11/Xlib.h>

namespace {

using platform::Element;
namespace role = platform::role;

// GTK 3 peers: a window of named widgets, or a window holding one button that covers a point.
// The peer prints "<name> x y w h" in root coordinates for every widget, "xid <window>" and
// "ready"; it reads "focus <name>", "rename <name> <new name>" and "quit" from its input.
constexpr const char* peerScript = R"(
import sys, gi
gi.require_version('Gtk', '3.0')
gi.require_version('GdkX11', '3.0')
from gi.repository import Gtk, GLib, GdkX11

mode, x, y = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
GLib.set_prgname('Peer ' + mode)
window = Gtk.Window(title='Window ' + mode)
window.move(x, y)
box = Gtk.Box(orientation=Gtk.Orientation.VERTICAL, spacing=8)
window.add(box)
widgets = {}
def add(name, widget):
    widget.get_accessible().set_name(name)
    widgets[name] = widget
    box.pack_start(widget, False, False, 0)
if mode == 'form':
    entry = Gtk.Entry()
    entry.set_text('hello')
    add('first', entry)
    password = Gtk.Entry()
    password.set_visibility(False)
    password.set_text('secret')
    add('password', password)
    area = Gtk.TextView()
    area.get_buffer().set_text('several\nlines')
    area.set_size_request(240, 60)
    add('area', area)
    add('press', Gtk.Button(label='Press'))
else:
    button = Gtk.Button(label='Cover')
    button.set_size_request(200, 80)
    add('cover', button)

def report():
    origin = window.get_window().get_origin()
    for name, widget in widgets.items():
        wx, wy = widget.translate_coordinates(window, 0, 0)
        a = widget.get_allocation()
        print(name, origin[1] + wx, origin[2] + wy, a.width, a.height)
    print('xid', window.get_window().get_xid())
    print('ready', flush=True)
    return False

def command(source, condition):
    line = sys.stdin.readline().split()
    if not line or line[0] == 'quit':
        Gtk.main_quit()
        return False
    if line[0] == 'focus':
        widgets[line[1]].grab_focus()
    if line[0] == 'rename':
        widgets[line[1]].get_accessible().set_name(line[2])
    return True

window.connect('map-event', lambda *a: GLib.timeout_add(200, report) and False)
GLib.io_add_watch(sys.stdin, GLib.IO_IN | GLib.IO_HUP, command)
window.show_all()
Gtk.main()
)";

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    QPointF centre() const { return QPointF(x + width / 2.0, y + height / 2.0); }
};

// Runs the Qt event loop (and with it the GLib main context) until `done` holds.
bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

class GtkPeer {
  public:
    GtkPeer(const char* mode, int x, int y) {
        process_.setProgram("/usr/bin/python3");
        process_.setArguments({"-c", peerScript, mode, QString::number(x), QString::number(y)});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        QDeadlineTimer deadline(15000);
        while (!deadline.hasExpired()) {
            if (!process_.canReadLine()) {
                process_.waitForReadyRead(100);
                continue;
            }
            const auto words =
                QString::fromUtf8(process_.readLine()).split(' ', Qt::SkipEmptyParts);
            if (words.value(0).trimmed() == "ready") return;
            if (words.size() == 2) window_ = words[1].trimmed().toULong();
            if (words.size() == 5)
                widgets_[words[0].toStdString()] = {words[1].toInt(), words[2].toInt(),
                                                    words[3].toInt(), words[4].toInt()};
        }
        throw std::runtime_error("the GTK peer did not start");
    }
    ~GtkPeer() {
        send("quit");
        if (!process_.waitForFinished(3000)) process_.kill();
        process_.waitForFinished(1000);
    }

    void send(const QByteArray& line) {
        process_.write(line + "\n");
        process_.waitForBytesWritten(1000);
    }
    Rect widget(const std::string& name) const { return widgets_.at(name); }
    unsigned long window() const { return window_; }
    qint64 pid() const { return process_.processId(); }

  private:
    QProcess process_;
    std::map<std::string, Rect> widgets_;
    unsigned long window_ = 0;
};

// Sets environment variables for its lifetime.
class Environment {
  public:
    void set(const char* name, const QByteArray& value) {
        remember(name);
        qputenv(name, value);
    }
    void unset(const char* name) {
        remember(name);
        qunsetenv(name);
    }
    ~Environment() {
        for (const auto& [name, value] : saved_) {
            if (value)
                qputenv(name.c_str(), *value);
            else
                qunsetenv(name.c_str());
        }
    }

  private:
    void remember(const char* name) {
        if (saved_.count(name)) return;
        saved_[name] =
            qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    }
    std::map<std::string, std::optional<QByteArray>> saved_;
};

// org.a11y.Status IsEnabled, set from outside the backend.
bool setAccessibilityEnabled(bool enabled) {
    auto message = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus",
                                                  "org.freedesktop.DBus.Properties", "Set");
    message.setArguments(
        {"org.a11y.Status", "IsEnabled", QVariant::fromValue(QDBusVariant(enabled))});
    auto bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "accessibility-test");
    const auto reply = bus.call(message, QDBus::Block, 2000);
    QDBusConnection::disconnectFromBus("accessibility-test");
    return reply.type() == QDBusMessage::ReplyMessage;
}

class AccessibilityTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "desktop_tests";
            static char* argv[] = {name, nullptr};
            application = new QCoreApplication(argc, argv);
        }
        xvfb = new desktop::XvfbServer;
        session = new desktop::SharedAccessibilitySession;
        form = new GtkPeer("form", 100, 100);
        accessibility = new platform::AtspiAccessibility;
    }
    static void TearDownTestSuite() {
        delete accessibility;
        delete form;
        delete session;
        delete xvfb;
        delete application;
        application = nullptr;
    }

    // The element at the centre of one of the form's widgets, once the peer has registered.
    static Element elementOn(const std::string& widget) {
        Element element;
        pumpUntil([&] {
            element = accessibility->elementAtPosition(form->widget(widget).centre());
            return element && element->title() == QString::fromStdString(widget);
        });
        return element;
    }

    static inline QCoreApplication* application = nullptr;
    static inline desktop::XvfbServer* xvfb = nullptr;
    static inline desktop::SharedAccessibilitySession* session = nullptr;
    static inline GtkPeer* form = nullptr;
    static inline platform::AtspiAccessibility* accessibility = nullptr;
};

// libatspi reads its bus from the GLib main context; focus events arrive only if Qt runs it.
TEST_F(AccessibilityTest, QtEventLoopIsTheGlibMainLoop) {
    const auto* dispatcher = QAbstractEventDispatcher::instance();
    ASSERT_TRUE(dispatcher);
    EXPECT_TRUE(dispatcher->inherits("QEventDispatcherGlib"))
        << dispatcher->metaObject()->className();
}

TEST_F(AccessibilityTest, TrustFollowsTheSessionsAccessibilitySwitchAndPromptTurnsItOn) {
    ASSERT_TRUE(setAccessibilityEnabled(false));
    EXPECT_FALSE(accessibility->isProcessTrusted(false));
    EXPECT_TRUE(accessibility->isProcessTrusted(true));
    EXPECT_TRUE(accessibility->isProcessTrusted(false));

    Environment environment;
    environment.set("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus");
    EXPECT_FALSE(accessibility->isProcessTrusted(true));
}

TEST_F(AccessibilityTest, ElementUnderAPointHasItsWidgetsRoleAndNeverAPasswordsText) {
    struct Case {
        std::string widget;
        QString role;
        std::optional<QString> subrole;
        std::optional<QString> value;
        bool editable;
    };
    const Case cases[] = {
        {"first", role::textField, std::nullopt, "hello", true},
        {"password", role::textField, role::secureTextField, std::nullopt, true},
        {"area", role::textArea, std::nullopt, "several\nlines", true},
        {"press", "AXPushButton", std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widget);
        const auto element = elementOn(c.widget);
        ASSERT_TRUE(element);
        EXPECT_EQ(element->role(), c.role);
        EXPECT_EQ(element->subrole(), c.subrole);
        EXPECT_EQ(element->value(), c.value);
        EXPECT_EQ(element->isEditable(), c.editable);
        EXPECT_EQ(element->processIdentifier(), form->pid());
        const auto position = element->position();
        ASSERT_TRUE(position);
        EXPECT_EQ(position->toPoint(), QPoint(form->widget(c.widget).x, form->widget(c.widget).y));
        if (c.subrole) {
            EXPECT_FALSE(element->selectedText());
            EXPECT_FALSE(element->attributeNames().contains(platform::attribute::value));
        }
    }
    EXPECT_FALSE(accessibility->elementAtPosition(QPointF(1200, 750)));
}

TEST_F(AccessibilityTest, LineageOfAFieldEndsAtItsApplicationThroughItsWindow) {
    auto element = elementOn("first");
    ASSERT_TRUE(element);
    QStringList roles;
    QStringList titles;
    for (int depth = 0; element && depth < 32; ++depth) {
        roles << element->role().value_or("?");
        titles << element->title().value_or("?");
        element = element->parent();
    }
    ASSERT_FALSE(roles.isEmpty());
    EXPECT_EQ(roles.last(), role::application);
    EXPECT_EQ(titles.last(), "Peer form");
    EXPECT_TRUE(titles.contains("Window form")) << titles.join(" < ").toStdString();
}

// The backend hears no property changes: every read asks the application again.
TEST_F(AccessibilityTest, AnElementsNewNameIsReadAsSoonAsTheApplicationChangedIt) {
    const auto element = elementOn("press");
    ASSERT_TRUE(element);
    form->send("rename press pressed");
    EXPECT_TRUE(pumpUntil([&] { return element->title() == "pressed"; }))
        << element->title().value_or("?").toStdString();
    form->send("rename press press");
    EXPECT_TRUE(pumpUntil([&] { return element->title() == "press"; }));
}

TEST_F(AccessibilityTest, TopmostWindowAtAPointWinsOverAnotherApplicationsField) {
    const QPointF point = form->widget("first").centre();
    {
        GtkPeer cover("cover", int(point.x()) - 50, int(point.y()) - 30);
        Element element;
        ASSERT_TRUE(pumpUntil([&] {
            element = accessibility->elementAtPosition(point);
            return element && element->title() == "cover";
        })) << (element ? element->title().value_or("?").toStdString() : "none");
        EXPECT_EQ(element->processIdentifier(), cover.pid());
    }
    EXPECT_TRUE(elementOn("first"));
}

TEST_F(AccessibilityTest, FocusedElementFollowsFocusAndItsSelectionReadsBackAsSet) {
    ::Display* display = XOpenDisplay(nullptr);
    ASSERT_TRUE(display);
    XSetInputFocus(display, form->window(), RevertToParent, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);

    for (const char* widget : {"area", "first"}) {
        form->send(QByteArray("focus ") + widget);
        Element focused;
        EXPECT_TRUE(pumpUntil([&] {
            focused = accessibility->focusedElement();
            return focused && focused->title() == widget;
        })) << widget;
    }
    const auto focused = accessibility->focusedElement();
    ASSERT_TRUE(focused);
    EXPECT_TRUE(focused->isSameElement(*elementOn("first")));
    EXPECT_EQ(focused->isFocused(), true);

    ASSERT_TRUE(focused->setSelectedTextRange({1, 3}));
    EXPECT_EQ(focused->selectedTextRange(), (platform::TextRange{1, 3}));
    EXPECT_EQ(focused->selectedText(), "ell");
    ASSERT_TRUE(focused->setSelectedTextRange({5, 0}));
    EXPECT_EQ(focused->selectedTextRange(), (platform::TextRange{5, 0}));
    EXPECT_EQ(focused->selectedText(), "");
}

}  // namespace
