#include <gtest/gtest.h>
#include <QCoreApplication>

#include "platform/process/RunningProcesses.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/screenreader/GSettingsScreenReader.h"
#include "tests/fakes/FakeProcessLauncher.h"

namespace {

using Outcome = platform::ProcessLauncher::Outcome;

class ScreenReaderLaunchTest : public ::testing::Test {
  protected:
    // The desktop's settings stay in memory, whatever the machine's own are.
    ScreenReaderLaunchTest() { qputenv("GSETTINGS_BACKEND", "memory"); }
    fakes::FakeProcessLauncher launcher;
};

TEST_F(ScreenReaderLaunchTest, OrcaStartsOnlyWhereItIsInstalled) {
    platform::GSettingsScreenReader reader{launcher};
    EXPECT_FALSE(reader.launch([] { FAIL(); }));
    EXPECT_TRUE(launcher.runs.empty());

    launcher.installed = {"orca"};
    int ended = 0;
    ASSERT_TRUE(reader.launch([&ended] { ++ended; }));
    ASSERT_EQ(launcher.runs.size(), 1u);
    EXPECT_EQ(launcher.runs[0].program, "orca");
    EXPECT_TRUE(launcher.runs[0].arguments.isEmpty());
    EXPECT_EQ(ended, 0);
    launcher.finish(0, Outcome::Failed);
    EXPECT_EQ(ended, 1);
}

// The preferences open with a fixed argument list, once at a time, and only where Orca is.
TEST_F(ScreenReaderLaunchTest, PreferencesOpenThroughOrcasSetUp) {
    platform::GSettingsScreenReader reader{launcher};
    EXPECT_FALSE(reader.openPreferences());
    EXPECT_TRUE(launcher.runs.empty());

    launcher.installed = {"orca"};
    ASSERT_TRUE(reader.openPreferences());
    EXPECT_TRUE(reader.openPreferences());
    ASSERT_EQ(launcher.runs.size(), 1u);
    EXPECT_EQ(launcher.runs[0].program, "orca");
    EXPECT_EQ(launcher.runs[0].arguments, QStringList{"-s"});
    launcher.finish(0, Outcome::Succeeded);
    ASSERT_TRUE(reader.openPreferences());
    EXPECT_EQ(launcher.runs.size(), 2u);
}

// Speech over switched off ends the reader the program started, and reports its end once it has
// ended; switched on again meanwhile, a new reader starts only then, and the old one's end is
// no end of speech over. At the program's end the reader is ended there and then.
TEST_F(ScreenReaderLaunchTest, SwitchingOffEndsTheStartedReaderAndOnAgainStartsAnother) {
    launcher.installed = {"orca"};
    int ended = 0;
    {
        platform::GSettingsScreenReader reader{launcher};
        ASSERT_TRUE(reader.launch([&ended] { ++ended; }));
        reader.setEnabled(true);
        EXPECT_FALSE(*launcher.runs[0].endAsked);
        reader.setEnabled(false);
        EXPECT_TRUE(*launcher.runs[0].endAsked);
        launcher.finish(0, Outcome::Failed);
        EXPECT_EQ(ended, 1);

        ASSERT_TRUE(reader.launch([&ended] { ++ended; }));
        ASSERT_EQ(launcher.runs.size(), 2u);
        reader.setEnabled(false);
        ASSERT_TRUE(reader.launch([&ended] { ++ended; }));
        EXPECT_EQ(launcher.runs.size(), 2u) << "started while the one before still ran";
        launcher.finish(1, Outcome::Failed);
        EXPECT_EQ(ended, 1) << "the replaced reader's end was reported";
        ASSERT_EQ(launcher.runs.size(), 3u);
        EXPECT_FALSE(*launcher.runs[2].endAsked);
    }
    EXPECT_FALSE(*launcher.runs[2].running) << "the reader outlived the program";
    EXPECT_EQ(ended, 1);
}

// A screen reader runs when a process of this user has its name, however it was started. The
// name here is the test's own, so that another test's "orca" cannot answer for it.
TEST_F(ScreenReaderLaunchTest, AProcessOfThisUserIsFoundByItsCommandName) {
    const QString name = QStringLiteral("reader%1").arg(QCoreApplication::applicationPid());
    EXPECT_FALSE(platform::userRunsProcessNamed(name));
    QTemporaryDir folder;
    const QString reader = folder.filePath(name);
    ASSERT_TRUE(QFile::copy(QStandardPaths::findExecutable("sleep"), reader));
    QProcess process;
    process.start(reader, {"30"});
    ASSERT_TRUE(process.waitForStarted());
    EXPECT_TRUE(platform::userRunsProcessNamed(name));
    process.kill();
    process.waitForFinished();
    EXPECT_FALSE(platform::userRunsProcessNamed(name));
}

}  // namespace
