#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/scripts/ProcessScriptRunner.h"

namespace {

bool waitForFile(const QString& path) {
    QDeadlineTimer deadline(5000);
    while (!QFile::exists(path) && !deadline.hasExpired()) QThread::msleep(10);
    return QFile::exists(path);
}

class ProcessScriptRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath("scripts");
    }
    // A script that leaves a file named after itself and its argument count next to it.
    void writeScript(const QString& name, QFileDevice::Permissions permissions) {
        QFile file(root.filePath("scripts/" + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n: > \"${0%/*}/ran-${0##*/}-$#\"\n");
        file.close();
        file.setPermissions(permissions);
    }
    QString marker(const QString& name) const {
        return root.filePath("scripts/ran-" + name + "-0");
    }

    QTemporaryDir root;
    platform::Bundle bundle{QDir(root.path())};
    platform::ProcessScriptRunner runner{bundle};
};

constexpr auto executable =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

TEST_F(ProcessScriptRunnerTest, RunsAListedScriptWithNoArgument) {
    writeScript("Mission", executable);
    EXPECT_TRUE(runner.runScriptResource("Mission"));
    EXPECT_TRUE(waitForFile(marker("Mission")));
}

TEST_F(ProcessScriptRunnerTest, RefusesNamesOutsideTheListEvenWhenSuchAFileExists) {
    writeScript("other", executable);
    writeScript("Mission", executable);
    for (const char* name : {"other", "../scripts/Mission", "Mission ", "mission", ""})
        EXPECT_FALSE(runner.runScriptResource(name)) << name;
}

TEST_F(ProcessScriptRunnerTest, FailsForAMissingOrNonExecutableScript) {
    EXPECT_FALSE(runner.runScriptResource("launchpad"));
    writeScript("launchpad", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_FALSE(runner.runScriptResource("launchpad"));
}

TEST(ProgramScriptsTest, EveryListedScriptShipsAsAnExecutable) {
    const platform::Bundle bundle{QDir(CORVANE_RESOURCE_DIR)};
    for (const auto& name : platform::ProcessScriptRunner::scriptNames()) {
        const QString path = bundle.pathForResource(name, {}, "scripts");
        ASSERT_FALSE(path.isEmpty()) << name.toStdString();
        EXPECT_TRUE(QFileInfo(path).isExecutable()) << name.toStdString();
    }
}

// The program's scripts, run against stand-ins for the desktop's tools: each stand-in logs its
// name and arguments, prints <tool>.out and exits with <tool>.status when those files exist, and
// fails for arguments containing FAKE_FAIL_ON.
class DesktopScriptsTest : public ::testing::Test {
  protected:
    struct Run {
        int exitCode = -1;
        QStringList calls;
        QString errors;
    };

    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QDir(folder.path()).mkpath("bin");
        // The scripts' only outside helper that no case stands in for.
        ASSERT_TRUE(QFile::link("/usr/bin/id", bin("id")));
    }
    QString bin(const QString& tool) const { return folder.filePath("bin/" + tool); }
    void provide(const QString& tool, const QByteArray& output = {}, int status = 0) {
        QFile file(bin(tool));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(
            "#!/bin/sh\n"
            "tool=${0##*/}\n"
            "printf '%s\\n' \"$tool $*\" >> \"$FAKE_DIR/log\"\n"
            "if [ -n \"${FAKE_FAIL_ON:-}\" ]; then case \"$*\" in *\"$FAKE_FAIL_ON\"*) exit 1;; "
            "esac; fi\n"
            "[ -f \"$FAKE_DIR/$tool.out\" ] && while IFS= read -r l; do printf '%s\\n' \"$l\"; "
            "done < \"$FAKE_DIR/$tool.out\"\n"
            "exit \"$(if [ -f \"$FAKE_DIR/$tool.status\" ]; then read -r s < "
            "\"$FAKE_DIR/$tool.status\"; echo \"$s\"; else echo 0; fi)\"\n");
        file.close();
        file.setPermissions(executable);
        writeFile(tool + ".out", output);
        writeFile(tool + ".status", QByteArray::number(status));
    }
    void writeFile(const QString& name, const QByteArray& content) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QStringList log() const {
        QFile file(folder.filePath("log"));
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList lines;
        for (const auto& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts))
            lines << line.trimmed();
        return lines;
    }
    Run run(const QString& script, const QString& desktop, const QString& failOn = {}) {
        QProcess process;
        QProcessEnvironment environment;
        environment.insert("PATH", folder.filePath("bin"));
        environment.insert("FAKE_DIR", folder.path());
        if (!desktop.isEmpty()) environment.insert("XDG_CURRENT_DESKTOP", desktop);
        if (!failOn.isEmpty()) environment.insert("FAKE_FAIL_ON", failOn);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(CORVANE_RESOURCE_DIR) + "/scripts/" + script, {});
        process.waitForFinished(10000);
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, log(),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QTemporaryDir folder;
};

const QString uid = QString::number(getuid());
const QString overviewGet =
    "dbus-send --session --print-reply=literal --dest=org.gnome.Shell /org/gnome/Shell "
    "org.freedesktop.DBus.Properties.Get string:org.gnome.Shell string:OverviewActive";
const QString overviewSet =
    "dbus-send --session --print-reply=literal --dest=org.gnome.Shell /org/gnome/Shell "
    "org.freedesktop.DBus.Properties.Set string:org.gnome.Shell string:OverviewActive "
    "variant:boolean:";

TEST_F(DesktopScriptsTest, ScreenReaderTogglesThroughGnomesSetting) {
    const QString get = "gsettings get org.gnome.desktop.a11y.applications screen-reader-enabled";
    const QString set = "gsettings set org.gnome.desktop.a11y.applications screen-reader-enabled ";
    provide("gsettings", "false\n");
    auto result = run("voiceoverscript", "ubuntu:GNOME");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.calls, (QStringList{get, set + "true"}));

    QFile::remove(folder.filePath("log"));
    writeFile("gsettings.out", "true\n");
    result = run("voiceoverscript", "GNOME");
    EXPECT_EQ(result.calls, (QStringList{get, set + "false"}));
}

TEST_F(DesktopScriptsTest, ScreenReaderElsewhereStartsOrStopsOrca) {
    provide("orca");
    provide("pkill");
    provide("pgrep", {}, 0);
    auto result = run("voiceoverscript", "KDE");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.calls,
              (QStringList{"pgrep -u " + uid + " -x orca", "pkill -u " + uid + " -x orca"}));

    QFile::remove(folder.filePath("log"));
    writeFile("pgrep.status", "1");
    result = run("voiceoverscript", "KDE");
    EXPECT_EQ(result.exitCode, 0);
    // Orca keeps running after the script.
    QDeadlineTimer deadline(5000);
    while (log().size() < 2 && !deadline.hasExpired()) QThread::msleep(10);
    EXPECT_EQ(log(), (QStringList{"pgrep -u " + uid + " -x orca", "orca"}));
}

TEST_F(DesktopScriptsTest, WindowOverviewOpensOrClosesOnGnomeAndOpensOnKde) {
    provide("dbus-send", "   variant       boolean false\n");
    auto result = run("Mission", "GNOME");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.calls, (QStringList{overviewGet, overviewSet + "true"}));

    QFile::remove(folder.filePath("log"));
    writeFile("dbus-send.out", "   variant       boolean true\n");
    result = run("Mission", "GNOME");
    EXPECT_EQ(result.calls, (QStringList{overviewGet, overviewSet + "false"}));

    QFile::remove(folder.filePath("log"));
    result = run("Mission", "KDE");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.calls,
              (QStringList{"dbus-send --session --print-reply=literal --dest=org.kde.kglobalaccel "
                           "/component/kwin org.kde.kglobalaccel.Component.invokeShortcut "
                           "string:Overview"}));

    QFile::remove(folder.filePath("log"));
    result = run("Mission", "GNOME", "Properties.Get");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.calls, (QStringList{overviewGet}));
}

TEST_F(DesktopScriptsTest, LauncherFallsBackToGnomesOverviewWhenTheGridIsRefused) {
    const QString grid =
        "dbus-send --session --print-reply=literal --dest=org.gnome.Shell "
        "/org/gnome/Shell org.gnome.Shell.ShowApplications";
    provide("dbus-send");
    auto result = run("launchpad", "GNOME");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.calls, (QStringList{grid}));

    QFile::remove(folder.filePath("log"));
    result = run("launchpad", "GNOME", "ShowApplications");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.calls, (QStringList{grid, overviewSet + "true"}));

    QFile::remove(folder.filePath("log"));
    result = run("launchpad", "KDE");
    EXPECT_EQ(result.calls, (QStringList{"dbus-send --session --print-reply=literal "
                                         "--dest=org.kde.plasmashell /PlasmaShell "
                                         "org.kde.PlasmaShell.activateLauncherMenu"}));
}

TEST_F(DesktopScriptsTest, SettingsScriptsOpenTheMatchingPanel) {
    struct Case {
        const char* script;
        const char* desktop;
        const char* tool;
        const char* call;
    };
    const Case cases[] = {
        {"allowDictation", "GNOME", "gnome-control-center", "gnome-control-center sound"},
        {"allowDictation", "KDE", "kcmshell5", "kcmshell5 kcm_pulseaudio"},
        {"allowDictation", "XFCE", "pavucontrol", "pavucontrol --tab=4"},
        {"keyBoardLayout", "GNOME", "gnome-control-center", "gnome-control-center keyboard"},
        {"keyBoardLayout", "KDE", "kcmshell6", "kcmshell6 kcm_keyboard"},
    };
    for (const auto& c : cases) {
        QFile::remove(folder.filePath("log"));
        QFile::remove(bin("gnome-control-center"));
        QFile::remove(bin("kcmshell5"));
        QFile::remove(bin("kcmshell6"));
        QFile::remove(bin("pavucontrol"));
        provide(c.tool);
        const auto result = run(c.script, c.desktop);
        EXPECT_EQ(result.exitCode, 0) << c.script << " " << c.desktop;
        EXPECT_EQ(result.calls, QStringList{c.call}) << c.script << " " << c.desktop;
    }
}

TEST_F(DesktopScriptsTest, WithoutADesktopsToolsEveryScriptFailsAndSaysWhy) {
    for (const auto& script : platform::ProcessScriptRunner::scriptNames()) {
        for (const char* desktop : {"", "XFCE", "GNOME", "KDE"}) {
            // GNOME and KDE without their tools.
            if (QString(desktop).contains("GNOME") || QString(desktop).contains("KDE")) {
                if (script == "Mission" || script == "launchpad") continue;
            }
            const auto result = run(script, desktop);
            EXPECT_EQ(result.exitCode, 1) << script.toStdString() << " " << desktop;
            EXPECT_TRUE(result.errors.startsWith(script + ": ")) << result.errors.toStdString();
            EXPECT_TRUE(result.calls.isEmpty()) << script.toStdString();
        }
    }
}

}  // namespace
