#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "Applications/AppDelegate.h"
#include "Screens/AlertBox.h"
#include "Screens/AlertBoxWC.h"
#include "Screens/AppInitializer.h"
#include "Screens/ApplicationTermination.h"
#include "Screens/CommonFunctions.h"
#include "Screens/ModeState.h"
#include "Screens/SettingsAlerts.h"
#include "model/Entities.h"
#include "platform/preferences/JsonFilePreferences.h"
#include "platform/settings/SettingsNotices.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "tests/fakes/FakePlatform.h"

namespace {

namespace notices = platform::settingsNotices;

class SettingsAlertsTest : public fakes::PlatformTest {
  protected:
    ~SettingsAlertsTest() override {
        AlertBoxWC::closeAlertWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void useStore(platform::SettingsStore& store) {
        auto services = platform::installed();
        services.settingsStore = &store;
        platform::install(services);
    }
    // The next alert's message, or "" when none opened since the last call.
    QString nextAlert() {
        fake.scheduler.runDue();
        const auto shown = alertShowing ? alertMessage : QString();
        AlertBoxWC::closeAlertWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        alertMessage.clear();
        return shown;
    }
};

TEST_F(SettingsAlertsTest, NoticesOfOneStepShareOneAlertAndAFailedSaveIsToldOnce) {
    SettingsAlerts alerts;
    fake.notifications.post(notices::reset, nullptr,
                            {{"file", "/home/u/store.sqlite"},
                             {"reason", "file is not a database"},
                             {"movedTo", "/home/u/store.sqlite.damaged-1"}});
    fake.notifications.post(
        notices::reset, nullptr,
        {{"file", "/home/u/prefs.json"}, {"reason", "Permission denied"}, {"inMemory", true}});
    fake.notifications.post(notices::saveFailed, nullptr, {{"reason", "disk I/O error"}});
    EXPECT_FALSE(alertShowing) << "told before the step that caused it is done";

    const auto first = nextAlert();
    EXPECT_EQ(alertTitle, "Settings reset");
    for (const char* part :
         {"/home/u/store.sqlite", "store.sqlite.damaged-1", "file is not a database",
          "/home/u/prefs.json", "Permission denied", "disk I/O error"})
        EXPECT_TRUE(first.contains(part)) << part << " missing in: " << first.toStdString();

    fake.notifications.post(notices::saveFailed, nullptr, {{"reason", "disk I/O error"}});
    EXPECT_EQ(nextAlert(), "") << "a failed save was told twice";
}

TEST_F(SettingsAlertsTest, AlertWaitsForAnotherOneToCloseAndQuietTellsNothing) {
    SettingsAlerts alerts;
    sharedCommonFunctions().showAlert("Other", "another alert", false, 4);
    fake.notifications.post(notices::saveFailed, nullptr, {{"reason", "disk full"}});
    fake.scheduler.runDue();
    EXPECT_EQ(alertMessage, "another alert");
    AlertBoxWC::closeAlertWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fake.scheduler.advance(platform::seconds(1));
    EXPECT_EQ(alertTitle, "Settings not saved");
    EXPECT_TRUE(nextAlert().contains("disk full"));

    alerts.setQuiet(true);
    fake.notifications.post(notices::reset, nullptr, {{"reason", "x"}, {"movedTo", "y"}});
    EXPECT_EQ(nextAlert(), "");
}

// The delegate with the real store on a damaged file, on otherwise fake services.
TEST_F(SettingsAlertsTest, StartOnADamagedStoreShowsTheResetAlertOnce) {
    QTemporaryDir folder;
    std::ofstream(folder.filePath("ROReduvudIvu.sqlite").toStdString()) << "not a database";
    platform::SqliteSettingsStore store(folder.path().toStdString(), fakes::programDataModel(),
                                        &makeRecord, &fake.notifications);
    useStore(store);
    {
        AppDelegate delegate;
        delegate.applicationDidFinishLaunching();
        const auto shown = nextAlert();
        EXPECT_TRUE(shown.contains("start anew")) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QString::fromStdString(store.movedAside()->filename())));
        delegate.applicationDidBecomeActive();
        EXPECT_EQ(nextAlert(), "");
        discardSharedAppInitializer();
    }
    discardSharedCommonFunctions();
}

// A store held by another program past the start's wait: the alert is told once the start goes
// on, in the interface language the start applies, though the notice came before it.
TEST_F(SettingsAlertsTest, StartOnAStoreInUseSaysSoInTheInterfaceLanguage) {
    QTemporaryDir folder;
    const auto file = folder.filePath("ROReduvudIvu.sqlite").toStdString();
    {
        platform::SqliteSettingsStore first(folder.path().toStdString(), fakes::programDataModel(),
                                            &makeRecord);
        first.setUp("ROReduvudIvu");
    }
    SQLite::Database holder(file, SQLite::OPEN_READWRITE);
    holder.exec("BEGIN EXCLUSIVE");
    fake.preferences.standard().setValue("AppleLanguages", QStringList{"fr", "en"});
    platform::SqliteSettingsStore store(folder.path().toStdString(), fakes::programDataModel(),
                                        &makeRecord, &fake.notifications);
    useStore(store);
    {
        AppDelegate delegate;
        delegate.applicationDidFinishLaunching();
        fake.scheduler.advance(platform::SqliteSettingsStore::defaultBusyAtStart);
        const auto shown = nextAlert();
        EXPECT_EQ(alertTitle, "Réglages utilisés");
        EXPECT_TRUE(shown.contains("sont utilisés par un autre programme")) << shown.toStdString();
        holder.exec("COMMIT");
        discardSharedAppInitializer();
    }
    discardSharedCommonFunctions();
}

// The alert's texts read the interface language from the very preference file that failed.
TEST_F(SettingsAlertsTest, StartOnAPreferenceFileThatCannotBeOpenedRunsInMemoryAndSaysSoOnce) {
    QTemporaryDir folder;
    platform::JsonFilePreferences preferences(QDir(folder.path()), &fake.notifications);
    const auto file = preferences.fileOf(platform::MemoryPreferences::standardName);
    ASSERT_TRUE(QDir().mkpath(file));
    auto services = platform::installed();
    services.preferences = &preferences;
    platform::install(services);
    {
        AppDelegate delegate;
        delegate.applicationDidFinishLaunching();
        const auto shown = nextAlert();
        EXPECT_EQ(alertTitle, "Settings not read");
        EXPECT_EQ(shown.count(file), 1) << shown.toStdString();
        EXPECT_TRUE(shown.contains("kept only until the program quits")) << shown.toStdString();
        EXPECT_TRUE(platform::preferences().standard().value("isAppLanguageSetUpComplete").toBool())
            << "the start's choices are kept for this run";
        delegate.applicationDidBecomeActive();
        EXPECT_EQ(nextAlert(), "");
        discardSharedAppInitializer();
    }
    discardSharedCommonFunctions();
    EXPECT_TRUE(QFileInfo(file).isDir());
}

// Another program holds the store for the whole wait: nothing was reset, and the alert says so.
TEST_F(SettingsAlertsTest, StoreInUseIsToldAsInUseNotAsReset) {
    SettingsAlerts alerts;
    fake.notifications.post(notices::reset, nullptr,
                            {{"file", "/home/u/store.sqlite"},
                             {"reason", "database is locked"},
                             {"inMemory", true},
                             {"busy", true}});
    const auto shown = nextAlert();
    EXPECT_EQ(alertTitle, "Settings in use");
    EXPECT_TRUE(shown.contains("in use by another program")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("anew")) << shown.toStdString();
}

// The title says what happened: "reset" only where a file was moved aside and its settings
// start anew.
TEST_F(SettingsAlertsTest, EachAlertIsTitledByWhatHappenedToTheSettings) {
    struct Case {
        const char* name;
        QVariantMap notice;
        const char* title;
        const char* says;
    };
    const QVariantMap file{{"file", "/home/u/store.sqlite"}, {"reason", "why"}};
    const auto with = [&](QVariantMap extra) {
        extra.insert(file);
        return extra;
    };
    const Case cases[] = {
        {"moved aside", with({{"movedTo", "/home/u/store.sqlite.damaged-1"}}), "Settings reset",
         "start anew"},
        {"moved aside, the new one in memory",
         with({{"movedTo", "/home/u/store.sqlite.damaged-1"}, {"inMemory", true}}),
         "Settings reset", "kept only until the program quits"},
        {"one table set aside", with({{"tableMovedTo", "MouseModelXY.damaged-1"}}),
         "Settings reset", "the rest is kept"},
        {"held by another program", with({{"inMemory", true}, {"busy", true}}), "Settings in use",
         "in use by another program"},
        {"cannot be read", with({{"inMemory", true}}), "Settings not read",
         "runs on the default settings"},
        {"read, not to be saved", with({{"inMemory", true}, {"used", true}}),
         "Settings cannot be saved", "are used, but changes cannot be saved"},
    };
    SettingsAlerts alerts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake.notifications.post(notices::reset, nullptr, c.notice);
        const auto shown = nextAlert();
        EXPECT_EQ(alertTitle, c.title);
        EXPECT_TRUE(shown.contains(c.says)) << shown.toStdString();
        EXPECT_TRUE(shown.contains("/home/u/store.sqlite")) << shown.toStdString();
        if (std::string(c.title) != "Settings reset")
            EXPECT_TRUE(shown.contains("left as it is") || shown.contains("in use"))
                << shown.toStdString();
    }
}

TEST_F(SettingsAlertsTest, SessionEndingQuitsDespiteAFailedSaveAndSaysSoOnStderr) {
    AppDelegate delegate;
    delegate.applicationDidFinishLaunching();
    fake.scheduler.runDue();
    fake.settingsStore.failSavesWith = "attempt to write a readonly database";
    std::optional<bool> mayQuit;
    setTerminationReply([&](QObject*) { mayQuit = delegate.applicationShouldTerminate(); });
    std::ostringstream errors;
    auto* previous = std::cerr.rdbuf(errors.rdbuf());
    terminateApplicationForSession();
    std::cerr.rdbuf(previous);
    setTerminationReply(nullptr);
    EXPECT_EQ(mayQuit, true);
    EXPECT_NE(errors.str().find("attempt to write a readonly database"), std::string::npos)
        << errors.str();
    EXPECT_FALSE(sessionEndsApplication()) << "only while the session's quit runs";
    discardSharedAppInitializer();
}

}  // namespace
