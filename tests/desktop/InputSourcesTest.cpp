#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/keyboard/XkbInputSources.h"
#include "platform/notifications/NotificationCenter.h"
#include "tests/desktop/support/EventLoop.h"
#include "tests/desktop/support/QtApplication.h"
#include "tests/desktop/support/XvfbServer.h"
#include "tests/fakes/FakeProcessLauncher.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using namespace std::chrono_literals;
using desktop::runEventsUntil;

using platform::InputSources;

const QString us = QStringLiteral("com.apple.keylayout.US");
const QString danish = QStringLiteral("com.apple.keylayout.Danish");
const QString hebrew = QStringLiteral("com.apple.keylayout.Hebrew");
const QString portuguese = QStringLiteral("com.apple.keylayout.Portuguese");
const QString french = QStringLiteral("com.apple.keylayout.French");

class InputSourcesTest : public ::testing::Test {
  protected:
    InputSourcesTest() : application(desktop::coreApplication()), peer(XOpenDisplay(nullptr)) {
        for (const auto& name : {InputSources::selectedSourceChangedNotification,
                                 InputSources::enabledSourcesChangedNotification}) {
            tokens.push_back(notifications.addObserver(
                name, [this](const platform::Notification& n) { posted.push_back(n.name); }));
        }
    }
    ~InputSourcesTest() override { XCloseDisplay(peer); }

    // What a user or another program does to the keyboard, on the command line.
    void setxkbmap(const QStringList& arguments) {
        ASSERT_EQ(
            QProcess::execute(
                "setxkbmap",
                QStringList{"-display", QString::fromStdString(server.displayName())} + arguments),
            0);
    }

    // Sets the layouts and waits until their notification is in, so that it does not fall into
    // the test's own expectations.
    void setLayouts(const QStringList& arguments) {
        setxkbmap(arguments);
        ASSERT_TRUE(runEventsUntil(
            [&] { return count(InputSources::enabledSourcesChangedNotification) > 0; }));
        posted.clear();
    }

    // Enables through the real setxkbmap and waits for the outcome, which comes from the event
    // loop; absent when the enable was refused at once.
    std::optional<bool> enableAndWait(const QString& identifier) {
        std::optional<bool> outcome;
        if (!sources.enable(identifier, [&outcome](bool enabled) { outcome = enabled; })) {
            return std::nullopt;
        }
        if (!runEventsUntil([&] { return outcome.has_value(); }, 12s)) return false;
        return outcome;
    }

    int count(const std::string& name) const {
        return static_cast<int>(std::count(posted.begin(), posted.end(), name));
    }

    unsigned lockedGroup() const {
        XkbStateRec state{};
        XkbGetState(peer, XkbUseCoreKbd, &state);
        return state.locked_group;
    }

    // The root window's rules names as another client reads them: rules, model, layouts,
    // variants, options.
    QStringList rulesNames() const {
        Atom type = 0;
        int format = 0;
        unsigned long length = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(peer, DefaultRootWindow(peer),
                           XInternAtom(peer, "_XKB_RULES_NAMES", False), 0, 1024, False, XA_STRING,
                           &type, &format, &length, &after, &data);
        QStringList fields =
            QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<int>(length))
                .split(QChar(0));
        XFree(data);
        return fields;
    }

    desktop::XvfbServer server;
    std::unique_ptr<QCoreApplication> application;
    Display* peer;
    platform::NotificationCenter notifications;
    std::vector<std::string> posted;
    std::vector<platform::ObserverToken> tokens;
    platform::XkbInputSources sources{notifications, server.displayName().c_str()};
};

TEST_F(InputSourcesTest, EnabledSourcesAreTheKeyboardGroupsInOrder) {
    ASSERT_TRUE(sources.isConnected());
    struct Case {
        QStringList arguments;
        QStringList enabled;
    };
    const std::vector<Case> cases = {
        {{"-layout", "us,dk,fr"}, {us, danish, french}},
        {{"-layout", "il,pt"}, {hebrew, portuguese}},
        {{"-layout", "us,de"}, {us, "org.xkb.layout.de"}},
        {{"-layout", "us,fr", "-variant", ",bepo"}, {us, "org.xkb.layout.fr(bepo)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        setxkbmap(c.arguments);
        EXPECT_EQ(sources.enabledSources(), c.enabled);
        for (const auto& identifier : c.enabled) EXPECT_TRUE(sources.isEnabled(identifier));
        // The list change reaches the program as one notification.
        ASSERT_TRUE(runEventsUntil(
            [&] { return count(InputSources::enabledSourcesChangedNotification) > 0; }));
        posted.clear();
    }
    EXPECT_FALSE(sources.isEnabled(danish));
    EXPECT_FALSE(sources.isEnabled("org.xkb.layout.fr"));
}

TEST_F(InputSourcesTest, SelectingLocksTheGroupAndTellsTheProgram) {
    setLayouts({"-layout", "us,dk,fr"});
    ASSERT_TRUE(sources.select(danish));
    ASSERT_TRUE(runEventsUntil([&] { return lockedGroup() == 1; }));
    EXPECT_EQ(sources.currentSource(), danish);
    ASSERT_TRUE(runEventsUntil(
        [&] { return count(InputSources::selectedSourceChangedNotification) == 1; }));
    EXPECT_EQ(count(InputSources::enabledSourcesChangedNotification), 0);

    EXPECT_FALSE(sources.select(hebrew));
    EXPECT_FALSE(sources.select("com.apple.keylayout.German"));
    EXPECT_EQ(lockedGroup(), 1u);
}

TEST_F(InputSourcesTest, AGroupChangedByAnotherClientIsNoticed) {
    setLayouts({"-layout", "us,dk,fr"});
    XkbLockGroup(peer, XkbUseCoreKbd, 2);
    XFlush(peer);
    ASSERT_TRUE(runEventsUntil(
        [&] { return count(InputSources::selectedSourceChangedNotification) == 1; }));
    EXPECT_EQ(sources.currentSource(), french);
}

TEST_F(InputSourcesTest, ALayoutOutsideTheProgramsListCanBeSelectedAgain) {
    setLayouts({"-layout", "us,de"});
    XkbLockGroup(peer, XkbUseCoreKbd, 1);
    XFlush(peer);
    ASSERT_TRUE(runEventsUntil([&] { return sources.currentSource() == "org.xkb.layout.de"; }));
    const QString saved = *sources.currentSource();
    ASSERT_TRUE(sources.select(us));
    ASSERT_TRUE(runEventsUntil([&] { return lockedGroup() == 0; }));
    ASSERT_TRUE(sources.select(saved));
    EXPECT_TRUE(runEventsUntil([&] { return lockedGroup() == 1; }));
}

TEST_F(InputSourcesTest, EnablingAddsTheLayoutAsAGroupKeepingTheOthers) {
    setLayouts({"-layout", "us,fr", "-variant", ",bepo", "-option", "grp:alt_shift_toggle"});
    ASSERT_EQ(enableAndWait(danish), true);
    EXPECT_EQ(sources.enabledSources(), (QStringList{us, "org.xkb.layout.fr(bepo)", danish}));
    const QStringList names = rulesNames();
    ASSERT_GE(names.size(), 5);
    EXPECT_EQ(names[2], "us,fr,dk");
    EXPECT_EQ(names[3], ",bepo,");
    EXPECT_EQ(names[4], "grp:alt_shift_toggle");
    ASSERT_TRUE(runEventsUntil(
        [&] { return count(InputSources::enabledSourcesChangedNotification) == 1; }));

    // The new group is there to select at once.
    ASSERT_TRUE(sources.select(danish));
    EXPECT_TRUE(runEventsUntil([&] { return lockedGroup() == 2; }));
}

TEST_F(InputSourcesTest, EnablingStopsAtFourGroupsAndRefusesWhatIsNotInstalled) {
    setLayouts({"-layout", "us,dk,fr"});
    EXPECT_EQ(enableAndWait(danish), true);  // already there: nothing to do
    EXPECT_EQ(enableAndWait(portuguese), true);
    EXPECT_EQ(enableAndWait(hebrew), std::nullopt);
    EXPECT_EQ(sources.enabledSources(), (QStringList{us, danish, french, portuguese}));

    setLayouts({"-layout", "us"});
    for (const QString& identifier :
         {QString("com.apple.keylayout.German"), QString("org.xkb.layout.nosuch"),
          QString("org.xkb.layout.fr(nosuch)"), QString("org.xkb.layout.-print"),
          QString("org.xkb.layout.us,dk"), QString()}) {
        SCOPED_TRACE(identifier.toStdString());
        EXPECT_EQ(enableAndWait(identifier), std::nullopt);
    }
    EXPECT_EQ(sources.enabledSources(), QStringList{us});
}

TEST_F(InputSourcesTest, InstalledSourcesComeFromTheKeyboardData) {
    const QStringList installed = sources.installedSources();
    for (const QString& identifier : {us, danish, hebrew, portuguese, french}) {
        EXPECT_TRUE(installed.contains(identifier)) << identifier.toStdString();
        EXPECT_TRUE(sources.isInstalled(identifier)) << identifier.toStdString();
    }
    EXPECT_TRUE(installed.contains("org.xkb.layout.de"));
    struct Case {
        QString identifier;
        bool installed;
    };
    for (const auto& c : std::vector<Case>{{"org.xkb.layout.de", true},
                                           {"org.xkb.layout.fr(bepo)", true},
                                           {"org.xkb.layout.fr(nosuch)", false},
                                           {"org.xkb.layout.nosuch", false},
                                           {"com.apple.keylayout.German", false},
                                           {"", false}}) {
        EXPECT_EQ(sources.isInstalled(c.identifier), c.installed) << c.identifier.toStdString();
    }
}

TEST_F(InputSourcesTest, KeyCodesTypeTheCurrentLayoutsCharacters) {
    setLayouts({"-layout", "us,fr"});
    struct Case {
        int keyCode;
        QString us;
        QString french;
    };
    // Key codes name US positions: A, Q, 1, W, M, and the key left of Return.
    const std::vector<Case> cases = {
        {0, "a", "q"}, {12, "q", "a"}, {18, "1", "&"}, {13, "w", "z"}, {41, ";", "m"},
    };
    for (const auto& c : cases) EXPECT_EQ(sources.characterForKeyCode(c.keyCode), c.us);
    ASSERT_TRUE(sources.select(french));
    ASSERT_TRUE(runEventsUntil([&] { return lockedGroup() == 1; }));
    for (const auto& c : cases) {
        EXPECT_EQ(sources.characterForKeyCode(c.keyCode), c.french) << c.keyCode;
    }
    EXPECT_EQ(sources.characterForKeyCode(36), "\r");
    EXPECT_EQ(sources.characterForKeyCode(10), "");  // no such key on the US layout
}

// The program takes back only what it changed: the layout it added leaves, one the user added
// meanwhile stays with the variants and options, and the group of its start is current again.
TEST_F(InputSourcesTest, RestoringTakesBackOnlyWhatTheProgramAdded) {
    setxkbmap({"-layout", "dk,fr", "-variant", ",bepo", "-option", "grp:alt_shift_toggle"});
    XkbLockGroup(peer, XkbUseCoreKbd, 1);
    XFlush(peer);
    ASSERT_TRUE(runEventsUntil([&] { return lockedGroup() == 1; }));
    platform::XkbInputSources program{notifications, server.displayName().c_str()};
    std::optional<bool> enabled;
    ASSERT_TRUE(program.enable(us, [&](bool done) { enabled = done; }));
    ASSERT_TRUE(runEventsUntil([&] { return enabled.has_value(); }, 12s));
    ASSERT_TRUE(*enabled);
    ASSERT_TRUE(program.select(us));
    ASSERT_TRUE(runEventsUntil([&] { return lockedGroup() == 2; }));
    setxkbmap({"-layout", "dk,fr,us,pt", "-variant", ",bepo,,", "-option", "grp:alt_shift_toggle"});

    program.restoreStartLayouts();
    EXPECT_TRUE(runEventsUntil([&] { return rulesNames().value(2) == "dk,fr,pt"; }, 12s))
        << rulesNames().value(2).toStdString();
    EXPECT_EQ(rulesNames().value(3), ",bepo,");
    EXPECT_EQ(rulesNames().value(4), "grp:alt_shift_toggle");
    EXPECT_EQ(lockedGroup(), 1u);
    EXPECT_EQ(program.currentSource(), "org.xkb.layout.fr(bepo)");
}

// A restore that has not ended when the program ends is finished by a setxkbmap that outlives
// it; with nothing to take back, a restore runs nothing.
TEST_F(InputSourcesTest, ARestoreStillRunningAtTheEndIsFinished) {
    setxkbmap({"-layout", "dk"});
    fakes::FakeProcessLauncher launcher;
    launcher.installed = {"setxkbmap"};
    {
        platform::XkbInputSources program{notifications, server.displayName().c_str(), launcher};
        program.restoreStartLayouts();
        EXPECT_TRUE(launcher.runs.empty());
        ASSERT_TRUE(program.enable(us, {}));
        setxkbmap({"-layout", "dk,us"});  // what the real command does
        launcher.finish(0, platform::ProcessLauncher::Outcome::Succeeded);
        ASSERT_TRUE(program.select(us));
        ASSERT_TRUE(runEventsUntil([&] { return lockedGroup() == 1; }));
        program.restoreStartLayouts();
        ASSERT_EQ(launcher.runs.size(), 2u);
        const QStringList& arguments = launcher.runs[1].arguments;
        EXPECT_EQ(arguments.at(arguments.indexOf("-layout") + 1), "dk");
        EXPECT_TRUE(runEventsUntil([&] { return lockedGroup() == 0; }));
    }
    EXPECT_TRUE(runEventsUntil([&] { return rulesNames().value(2) == "dk"; }, 12s))
        << rulesNames().value(2).toStdString();
    EXPECT_EQ(lockedGroup(), 0u);
}

// setxkbmap runs while the main thread goes on: its outcome comes back when it ends, and the
// enables asked for meanwhile wait their turn, each starting from the list the last one left.
TEST_F(InputSourcesTest, EnablingRunsSetxkbmapWithoutWaitingForIt) {
    setxkbmap({"-layout", "us"});
    fakes::FakeProcessLauncher launcher;
    launcher.installed = {"setxkbmap"};
    platform::XkbInputSources slow{notifications, server.displayName().c_str(), launcher};
    std::vector<std::pair<QString, bool>> outcomes;
    const auto record = [&outcomes](QString identifier) {
        return
            [&outcomes, identifier](bool enabled) { outcomes.emplace_back(identifier, enabled); };
    };
    ASSERT_TRUE(slow.enable(danish, record(danish)));
    ASSERT_TRUE(slow.enable(french, record(french)));
    ASSERT_EQ(launcher.runs.size(), 1u);
    EXPECT_EQ(launcher.runs[0].program, "setxkbmap");
    const QStringList& arguments = launcher.runs[0].arguments;
    EXPECT_EQ(arguments.at(arguments.indexOf("-layout") + 1), "us,dk");
    EXPECT_TRUE(outcomes.empty());

    // The command did its work, as the real one would, and ends.
    setxkbmap({"-layout", "us,dk"});
    launcher.finish(0, platform::ProcessLauncher::Outcome::Succeeded);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0], std::make_pair(danish, true));
    ASSERT_EQ(launcher.runs.size(), 2u);
    const QStringList& next = launcher.runs[1].arguments;
    EXPECT_EQ(next.at(next.indexOf("-layout") + 1), "us,dk,fr");

    // A command that fails leaves the layout off and says so.
    launcher.finish(1, platform::ProcessLauncher::Outcome::Failed);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[1], std::make_pair(french, false));
    EXPECT_EQ(slow.enabledSources(), (QStringList{us, danish}));

    // Without setxkbmap nothing can be enabled.
    launcher.installed.clear();
    EXPECT_FALSE(slow.enable(portuguese, record(portuguese)));
    EXPECT_EQ(launcher.runs.size(), 2u);
}

}  // namespace
