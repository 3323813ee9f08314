#include <QApplication>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "Screens/CommonFunctions.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "model/Entities.h"
#include "model/GeneralModel.h"
#include "model/HandsFreeModel.h"
#include "platform/settings/SettingsNotices.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "tests/fakes/FakePlatform.h"
#include "tests/fakes/ReadOnlyFile.h"

namespace {

class SqliteStoreTest : public fakes::PlatformTest {
  protected:
    std::unique_ptr<platform::SqliteSettingsStore> open() {
        auto store = std::make_unique<platform::SqliteSettingsStore>(
            folder.path().toStdString(), fakes::programDataModel(), &makeRecord);
        store->setUp("ROReduvudIvu");
        return store;
    }
    std::filesystem::path file() const {
        return std::filesystem::path(folder.path().toStdString()) / "ROReduvudIvu.sqlite";
    }
    // Runs statements on the store's file as another program would.
    void execute(std::initializer_list<const char*> statements) const {
        SQLite::Database db(file().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        for (const char* statement : statements) db.exec(statement);
    }
    // A store of an older data model: the general record with only its language tag, 105.
    void writeOlderStore() const {
        execute(
            {"CREATE TABLE \"GeneralModel\" (id INTEGER PRIMARY KEY AUTOINCREMENT, "
             "\"languageBtnTag\" INTEGER)",
             "INSERT INTO \"GeneralModel\" (\"languageBtnTag\") VALUES (105)"});
    }
    int rows(const std::string& entity) {
        SQLite::Database db(file().string());
        return db.execAndGet("SELECT count(*) FROM \"" + entity + "\"").getInt();
    }
    QTemporaryDir folder;
};

TEST_F(SqliteStoreTest, EveryModelClassDeclaresExactlyTheDataModelAttributes) {
    for (const auto& [entity, attributes] : fakes::programDataModel().entities) {
        std::vector<std::string> expected;
        for (const auto& a : attributes) expected.push_back(a.name);
        auto declared = makeRecord(entity)->declaredAttributes();
        std::sort(expected.begin(), expected.end());
        std::sort(declared.begin(), declared.end());
        EXPECT_EQ(declared, expected) << entity;
    }
    EXPECT_EQ(fakes::programDataModel().entities.size(), 9u);
}

TEST(DataModelTest, ModelWithoutWhatTheCodeNeedsIsRefusedWithTheMissingPart) {
    struct Case {
        const char* name;
        const char* json;
        const char* missing;
    };
    const Case cases[] = {
        {"no entities", "{}", "has no entity "},
        {"an attribute missing",
         R"({"GeneralModel": {"mouseBtnTag": {"type": "integer", "default": 204}}})",
         "has no GeneralModel.languageBtnTag"},
    };
    QTemporaryDir folder;
    const auto path = folder.filePath("SettingsModel.json");
    const platform::DataModel::Requirements required{{"GeneralModel", {"languageBtnTag"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(path.toStdString()) << c.json;
        try {
            platform::DataModel::load(path, required);
            ADD_FAILURE() << "the model was accepted";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.missing), std::string::npos) << error.what();
        }
    }
    EXPECT_NO_THROW(platform::DataModel::load(CORVANE_RESOURCE_DIR "/model/SettingsModel.json",
                                              entityRequirements()));
}

TEST_F(SqliteStoreTest, HubCreatesOneRecordPerEntityWithDefaultsAndReusesThemOnReopen) {
    {
        auto store = open();
        fake.settingsStore.records.clear();
        platform::install(
            {&fake.scheduler, &fake.notifications, &fake.preferences, store.get(), &fake.display});
        CommonFunctions hub;
        EXPECT_EQ(hub.generalKBModel->languageBtnTag.get(), 101);
        EXPECT_EQ(hub.settingsKBModal->layoutBtnTag.get(), 102);
        EXPECT_TRUE(hub.generalKBModel->xyToolbar.get());
        hub.generalKBModel->languageBtnTag = 103;
        ASSERT_FALSE(store->save());
    }
    auto store = open();
    platform::install(
        {&fake.scheduler, &fake.notifications, &fake.preferences, store.get(), &fake.display});
    CommonFunctions hub;
    EXPECT_EQ(hub.generalKBModel->languageBtnTag.get(), 103);
    for (const char* entity :
         {"SettingsKeyboardModal", "GeneralModel", "ClickOptionModel", "VoiceCommandModel",
          "RadarMouseModel", "StandardMouseModel", "MouseModelXY"})
        EXPECT_EQ(rows(entity), 1) << entity;
    EXPECT_EQ(rows("HandsFreeModel"), 0);
}

TEST_F(SqliteStoreTest, StoreWithoutTheEntitiesGivesNoRecordsAndNoUserReadsOne) {
    platform::SqliteSettingsStore store(folder.path().toStdString(), platform::DataModel{},
                                        &makeRecord);
    store.setUp("ROReduvudIvu");
    auto services = platform::installed();
    services.settingsStore = &store;
    platform::install(services);
    EXPECT_FALSE(platform::currentRecord<StandardMouseModel>(store));
    {
        auto& hub = sharedCommonFunctions();
        EXPECT_FALSE(hub.generalKBModel);
        sharedStanderdMouse().applyAutoClickSetting();
        hub.matchKeyboardLayout(std::nullopt);
        hub.showKeyboard();
        hub.hideKeyboard();
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    discardSharedStanderdMouse();
    discardSharedCommonFunctions();
}

TEST_F(SqliteStoreTest, UnsavedChangesStayInTheRecordAndAreSharedByEveryHolder) {
    auto store = open();
    auto general = platform::create<GeneralModel>(*store);
    ASSERT_FALSE(store->save());
    general->mouseBtnTag = 202;
    auto fetched = platform::fetchAll<GeneralModel>(*store);
    ASSERT_TRUE(fetched && fetched->size() == 1);
    EXPECT_EQ(fetched->front(), general);
    store.reset();
    EXPECT_NE(platform::currentRecord<GeneralModel>(*open())->mouseBtnTag.get(), 202);
}

TEST_F(SqliteStoreTest, RecreatingKeepsOneRecordPerEntityAndTheNewOneIsFirst) {
    auto store = open();
    platform::install(
        {&fake.scheduler, &fake.notifications, &fake.preferences, store.get(), &fake.display});
    CommonFunctions hub;
    const auto old = hub.generalKBModel;
    old->languageBtnTag = 104;
    hub.recreateSettingsRecords();
    EXPECT_NE(hub.generalKBModel, old);
    EXPECT_EQ(hub.generalKBModel->languageBtnTag.get(), 101);
    EXPECT_EQ(store->fetchAll("GeneralModel").size(), 1u);
    ASSERT_FALSE(store->save());
    EXPECT_EQ(rows("GeneralModel"), 1);
    EXPECT_EQ(rows("MouseModelXY"), 1);
}

TEST_F(SqliteStoreTest, FirstRecordIsTheLowestRowId) {
    auto store = open();
    auto first = platform::create<HandsFreeModel>(*store);
    auto second = platform::create<HandsFreeModel>(*store);
    first->webCamTag = 1;
    second->webCamTag = 2;
    ASSERT_FALSE(store->save());
    store.reset();
    EXPECT_EQ(platform::currentRecord<HandsFreeModel>(*open())->webCamTag.get(), 1);
}

TEST_F(SqliteStoreTest, OpeningAnOlderStoreAddsMissingAttributesWithTheirDefaults) {
    writeOlderStore();
    auto general = platform::currentRecord<GeneralModel>(*open());
    EXPECT_EQ(general->languageBtnTag.get(), 105);
    EXPECT_TRUE(general->keyBoardToolbar.get());
    EXPECT_EQ(general->btnColor.get(),
              fakes::programDataModel().defaultsOf("GeneralModel").at("btnColor").toString());
    EXPECT_EQ(rows("GeneralModel"), 1);
}

// Values another program or an old version wrote: each is read within its pane's bounds, and a
// colour index outside the palette as the setting's default colour. The file keeps them.
TEST_F(SqliteStoreTest, StoredValuesOutOfRangeAreReadWithinTheirBounds) {
    struct Case {
        const char* entity;
        const char* attribute;
        double stored;
        double read;
    };
    const Case cases[] = {
        {"SettingsKeyboardModal", "heightZoom", -100000, 75},
        {"SettingsKeyboardModal", "widthZoom", 100000, 150},
        {"ClickOptionModel", "dwellClick", 0.01, 1.0},
        {"ClickOptionModel", "dwellClick", 4.5, 4.5},
        {"MouseModelXY", "horizontal", 7, 6},
        {"GeneralModel", "barcolorSelectedIndex", 99, 5},
        {"StandardMouseModel", "gridColorSelectedIndex", -1, 2},
        {"HandsFreeModel", "xyColorSelectedIndex", 13, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entity) + "." + c.attribute + " = " + std::to_string(c.stored));
        std::filesystem::remove(file());
        {
            auto store = open();
            auto record = store->create(c.entity);
            record->setValue(c.attribute, c.stored);
            ASSERT_FALSE(store->save());
        }
        auto store = open();
        const auto records = store->fetchAll(c.entity);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_DOUBLE_EQ(records.front()->value(c.attribute).toDouble(), c.read);
        SQLite::Database db(file().string());
        EXPECT_DOUBLE_EQ(
            db.execAndGet("SELECT \"" + std::string(c.attribute) + "\" FROM \"" + c.entity + "\"")
                .getDouble(),
            c.stored);
    }
}

// Values that are no number at all, as another program may write them into a numeric column:
// each is read as the setting's default, never as the pane's lowest value.
TEST_F(SqliteStoreTest, StoredValuesThatAreNoNumberAreReadAsTheirDefault) {
    struct Case {
        const char* entity;
        const char* attribute;
        const char* stored;
    };
    const Case cases[] = {
        {"MouseModelXY", "pause", "'NaN'"},
        {"ClickOptionModel", "dwellClick", "'fast'"},
        {"SettingsKeyboardModal", "heightZoom", "''"},
        {"RadarMouseModel", "angularCount", "x'0102'"},
        {"GeneralModel", "keyBoardToolbar", "'yes'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entity) + "." + c.attribute + " = " + c.stored);
        std::filesystem::remove(file());
        {
            auto store = open();
            store->create(c.entity);
            ASSERT_FALSE(store->save());
        }
        const std::string update =
            "UPDATE \"" + std::string(c.entity) + "\" SET \"" + c.attribute + "\" = " + c.stored;
        execute({update.c_str()});
        auto store = open();
        const auto records = store->fetchAll(c.entity);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records.front()->value(c.attribute),
                  fakes::programDataModel().defaultsOf(c.entity).at(c.attribute));
    }
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The notices a store posted, as the program hears them.
struct Notices {
    explicit Notices(platform::NotificationCenter& center)
        : resetToken(center.addObserver(platform::settingsNotices::reset,
                                        [this](auto& n) { resets.push_back(n.userInfo); })),
          saveToken(center.addObserver(platform::settingsNotices::saveFailed,
                                       [this](auto& n) { failedSaves.push_back(n.userInfo); })) {}
    std::vector<QVariantMap> resets;
    std::vector<QVariantMap> failedSaves;
    platform::ObserverToken resetToken;
    platform::ObserverToken saveToken;
};

class DamagedStoreTest : public SqliteStoreTest {
  protected:
    // A store held by another connection is waited for only briefly, unless the test says.
    std::unique_ptr<platform::SqliteSettingsStore> openWithNotices(
        std::chrono::milliseconds busyAtStart = std::chrono::milliseconds(300)) {
        auto store = std::make_unique<platform::SqliteSettingsStore>(
            folder.path().toStdString(), fakes::programDataModel(), &makeRecord,
            &fake.notifications, busyAtStart);
        store->setUp("ROReduvudIvu");
        return store;
    }
    // A healthy store whose general record has the language tag 105.
    void saveLanguageTag() {
        auto store = open();
        platform::currentRecord<GeneralModel>(*store)->languageBtnTag = 105;
        ASSERT_FALSE(store->save());
    }
    Notices notices{fake.notifications};
};

constexpr int kSavedTag = 105;
constexpr int kDefaultTag = 101;

TEST_F(DamagedStoreTest, EachDamageKeepsWhatCanBeKeptAndMovesAsideOnlyWhatSqliteCallsDamaged) {
    // InUse: in memory, and told as held by another program rather than reset; TableSetAside:
    // the file is kept, one table of it renamed aside inside it.
    enum class Fate { Kept, MovedAside, InMemory, InUse, TableSetAside };
    struct Case {
        const char* name;
        // Leaves the file as the case has it; what it returns is held while the store opens.
        std::function<std::shared_ptr<void>()> prepare;
        Fate fate;
        int languageTag;
        bool savesSucceed;
    };
    const Case cases[] = {
        {"random bytes",
         [this]() -> std::shared_ptr<void> {
             std::string noise(8192, '\0');
             std::uint32_t x = 12345;
             for (auto& c : noise) c = char((x = x * 1664525u + 1013904223u) >> 24);
             writeBytes(file(), noise);
             return nullptr;
         },
         Fate::MovedAside, kDefaultTag, true},
        {"text",
         [this]() -> std::shared_ptr<void> {
             writeBytes(file(), "this is not a database, but nothing in it may be lost");
             return nullptr;
         },
         Fate::MovedAside, kDefaultTag, true},
        {"truncated",
         [this]() -> std::shared_ptr<void> {
             saveLanguageTag();
             writeBytes(file(), bytesOf(file()).substr(0, 3 * 4096 + 100));
             return nullptr;
         },
         Fate::MovedAside, kDefaultTag, true},
        {"foreign tables",
         [this]() -> std::shared_ptr<void> {
             execute({"CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)",
                      "INSERT INTO notes (body) VALUES ('a note of another program')"});
             return nullptr;
         },
         Fate::MovedAside, kDefaultTag, true},
        {"the settings' tables and one of another program",
         [this]() -> std::shared_ptr<void> {
             saveLanguageTag();
             execute({"CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)",
                      "INSERT INTO notes (body) VALUES ('a note of another program')"});
             return nullptr;
         },
         Fate::Kept, kSavedTag, true},
        {"an entity's name without row ids",
         [this]() -> std::shared_ptr<void> {
             execute({"CREATE TABLE \"GeneralModel\" (owner TEXT, languageBtnTag INTEGER)",
                      "INSERT INTO \"GeneralModel\" VALUES ('someone else', 105)"});
             return nullptr;
         },
         Fate::TableSetAside, kDefaultTag, true},
        {"one entity's table without row ids beside sound ones",
         [this]() -> std::shared_ptr<void> {
             saveLanguageTag();
             execute({"DROP TABLE \"MouseModelXY\"",
                      "CREATE TABLE \"MouseModelXY\" (pause REAL, vertical INTEGER)",
                      "INSERT INTO \"MouseModelXY\" VALUES (2.5, 5)"});
             return nullptr;
         },
         Fate::TableSetAside, kSavedTag, true},
        {"an entity's name without row ids beside another program's table",
         [this]() -> std::shared_ptr<void> {
             execute({"CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)",
                      "CREATE TABLE \"GeneralModel\" (owner TEXT, languageBtnTag INTEGER)"});
             return nullptr;
         },
         Fate::MovedAside, kDefaultTag, true},
        {"damaged in a folder where nothing can be renamed",
         [this]() -> std::shared_ptr<void> {
             writeBytes(file(), "this is not a database either");
             return std::make_shared<fakes::ReadOnlyFile>(file().parent_path());
         },
         Fate::InMemory, kDefaultTag, true},
        {"zero rows",
         [this]() -> std::shared_ptr<void> {
             saveLanguageTag();
             execute({"DELETE FROM \"GeneralModel\""});
             return nullptr;
         },
         Fate::Kept, kDefaultTag, true},
        {"empty file",
         [this]() -> std::shared_ptr<void> {
             writeBytes(file(), "");
             return nullptr;
         },
         Fate::Kept, kDefaultTag, true},
        {"locked by another connection",
         [this]() -> std::shared_ptr<void> {
             saveLanguageTag();
             auto holder =
                 std::make_shared<SQLite::Database>(file().string(), SQLite::OPEN_READWRITE);
             holder->exec("BEGIN EXCLUSIVE");
             return holder;
         },
         Fate::InUse, kDefaultTag, true},
        {"read-only",
         [this]() -> std::shared_ptr<void> {
             saveLanguageTag();
             return std::make_shared<fakes::ReadOnlyFile>(file());
         },
         Fate::Kept, kSavedTag, false},
        {"read-only and of an older data model",
         [this]() -> std::shared_ptr<void> {
             writeOlderStore();
             return std::make_shared<fakes::ReadOnlyFile>(file());
         },
         Fate::InMemory, kSavedTag, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.path().toStdString());
        std::filesystem::create_directories(folder.path().toStdString());
        notices.resets.clear();
        notices.failedSaves.clear();
        auto held = c.prepare();
        const auto before = bytesOf(file());

        auto store = openWithNotices();
        // The start's wait for a store in use, on the virtual clock.
        fake.scheduler.advance(std::chrono::milliseconds(300));
        auto general = platform::currentRecord<GeneralModel>(*store);
        ASSERT_TRUE(general);
        EXPECT_EQ(general->languageBtnTag.get(), c.languageTag);
        general->mouseBtnTag = 202;
        EXPECT_EQ(!store->save().has_value(), c.savesSucceed);
        EXPECT_EQ(notices.failedSaves.size(), c.savesSucceed ? 0u : 1u);

        EXPECT_EQ(store->movedAside().has_value(), c.fate == Fate::MovedAside);
        ASSERT_EQ(notices.resets.size(), c.fate == Fate::Kept ? 0u : 1u);
        if (c.fate == Fate::MovedAside) {
            EXPECT_EQ(bytesOf(*store->movedAside()), before) << "the moved file was changed";
            EXPECT_EQ(notices.resets.front().value("movedTo").toString().toStdString(),
                      store->movedAside()->string());
            store.reset();
            EXPECT_EQ(rows("GeneralModel"), 1) << "the fresh store did not keep the save";
        }
        if (c.fate == Fate::InMemory || c.fate == Fate::InUse) {
            EXPECT_TRUE(notices.resets.front().value("inMemory").toBool());
            EXPECT_EQ(notices.resets.front().value("busy").toBool(), c.fate == Fate::InUse);
            EXPECT_EQ(notices.resets.front().value("used").toBool(), c.languageTag == kSavedTag)
                << "the notice does not say whether the file's settings are used";
            EXPECT_EQ(bytesOf(file()), before) << "the file in use was changed";
        }
        if (!c.savesSucceed) EXPECT_EQ(bytesOf(file()), before);
        if (c.fate == Fate::TableSetAside) {
            const auto aside =
                notices.resets.front().value("tableMovedTo").toString().toStdString();
            EXPECT_NE(aside.find(".damaged-"), std::string::npos) << aside;
            store.reset();
            SQLite::Database db(file().string());
            EXPECT_TRUE(db.tableExists(aside)) << aside;
            EXPECT_EQ(db.execAndGet("SELECT count(*) FROM \"" + aside + "\"").getInt(), 1)
                << "the renamed table lost its rows";
        }
    }
}

TEST_F(DamagedStoreTest, LogOfAMovedStoreGoesWithItAndDoesNotReachTheNewOne) {
    // Another program's store in write-ahead mode, open: its rows are still in its log.
    SQLite::Database other(file().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    other.exec("PRAGMA journal_mode=WAL");
    other.exec("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)");
    other.exec("INSERT INTO notes (body) VALUES ('a note of another program')");
    ASSERT_TRUE(std::filesystem::exists(file().string() + "-wal"));

    auto store = openWithNotices();
    ASSERT_TRUE(store->movedAside());
    EXPECT_TRUE(std::filesystem::exists(store->movedAside()->string() + "-wal"));
    ASSERT_EQ(notices.resets.size(), 1u);
    EXPECT_FALSE(notices.resets.front().value("inMemory").toBool()) << "the new store is no file";
    EXPECT_FALSE(SQLite::Database(file().string()).tableExists("notes"));
    EXPECT_TRUE(other.tableExists("notes")) << "the other program lost its table";
}

// Another program's transaction, a backup or a sync tool holds the store as the program starts:
// the start is told when the store is ready, without the store blocking while it waits, and
// runs on the user's settings and saves them. The clock is virtual: the hold ends at `released`.
TEST_F(DamagedStoreTest, StoreHeldAtStartIsWaitedForWithoutBlockingAndItsSettingsUsedAndSaved) {
    for (const auto released : {std::chrono::milliseconds(100), std::chrono::milliseconds(3000),
                                std::chrono::milliseconds(9900)}) {
        SCOPED_TRACE(std::to_string(released.count()) + " ms");
        std::filesystem::remove_all(folder.path().toStdString());
        std::filesystem::create_directories(folder.path().toStdString());
        saveLanguageTag();
        const auto before = bytesOf(file());
        auto holder = std::make_unique<SQLite::Database>(file().string(), SQLite::OPEN_READWRITE);
        holder->exec("BEGIN EXCLUSIVE");
        auto store = openWithNotices(platform::SqliteSettingsStore::defaultBusyAtStart);
        bool ready = false;
        store->whenReady([&] { ready = true; });
        EXPECT_FALSE(ready) << "ready while the store was in use";
        fake.scheduler.advance(released);
        EXPECT_FALSE(ready);
        holder->exec("COMMIT");
        holder.reset();
        fake.scheduler.advance(platform::SqliteSettingsStore::retryInterval);
        ASSERT_TRUE(ready) << "the store free again was not taken up";
        auto general = platform::currentRecord<GeneralModel>(*store);
        EXPECT_EQ(general->languageBtnTag.get(), kSavedTag);
        EXPECT_TRUE(notices.resets.empty());
        general->mouseBtnTag = 202;
        ASSERT_FALSE(store->save());
        store.reset();
        EXPECT_EQ(platform::currentRecord<GeneralModel>(*open())->mouseBtnTag.get(), 202);
        EXPECT_EQ(rows("GeneralModel"), 1);
        EXPECT_NE(bytesOf(file()), before);
    }
}

// Held past the start's wait: the run goes on with the defaults and is told the store is in
// use; once the other program lets go, the same records hold the user's settings with the
// changes made meanwhile, and those and every later change are saved to the file.
TEST_F(DamagedStoreTest, StoreFreedOnlyAfterTheWaitIsTakenUpWithTheChangesMadeMeanwhile) {
    saveLanguageTag();
    {
        auto store = open();
        platform::currentRecord<MouseModelXY>(*store)->pause = 2.5;
        ASSERT_FALSE(store->save());
    }
    auto holder = std::make_unique<SQLite::Database>(file().string(), SQLite::OPEN_READWRITE);
    holder->exec("BEGIN EXCLUSIVE");
    std::vector<QVariantMap> available;
    auto token = fake.notifications.addObserver(platform::settingsNotices::available,
                                                [&](auto& n) { available.push_back(n.userInfo); });
    auto store = openWithNotices(platform::SqliteSettingsStore::defaultBusyAtStart);
    bool ready = false;
    store->whenReady([&] { ready = true; });
    fake.scheduler.advance(platform::SqliteSettingsStore::defaultBusyAtStart);
    ASSERT_TRUE(ready) << "the run did not go on after the wait";
    ASSERT_EQ(notices.resets.size(), 1u);
    EXPECT_TRUE(notices.resets.front().value("busy").toBool());
    auto general = platform::currentRecord<GeneralModel>(*store);
    EXPECT_EQ(general->languageBtnTag.get(), kDefaultTag);
    general->mouseBtnTag = 202;
    ASSERT_FALSE(store->save());
    fake.scheduler.advance(platform::seconds(5));
    EXPECT_TRUE(available.empty());

    holder->exec("COMMIT");
    holder.reset();
    fake.scheduler.advance(platform::SqliteSettingsStore::retryInterval);
    ASSERT_EQ(available.size(), 1u) << "the free store was not told";
    EXPECT_EQ(notices.resets.size(), 1u);
    EXPECT_EQ(platform::currentRecord<GeneralModel>(*store), general) << "another record";
    EXPECT_EQ(general->languageBtnTag.get(), kSavedTag);
    EXPECT_EQ(general->mouseBtnTag.get(), 202);
    EXPECT_DOUBLE_EQ(platform::currentRecord<MouseModelXY>(*store)->pause.get(), 2.5);
    general->languageBtnTag = 103;
    ASSERT_FALSE(store->save());
    store.reset();
    auto reopened = open();
    const auto saved = platform::currentRecord<GeneralModel>(*reopened);
    EXPECT_EQ(saved->languageBtnTag.get(), 103);
    EXPECT_EQ(saved->mouseBtnTag.get(), 202);
    EXPECT_DOUBLE_EQ(platform::currentRecord<MouseModelXY>(*reopened)->pause.get(), 2.5);
    EXPECT_EQ(rows("GeneralModel"), 1);
    EXPECT_EQ(rows("MouseModelXY"), 1);
}

TEST_F(DamagedStoreTest, ErrorsAfterOpeningStayInsideTheStore) {
    auto store = openWithNotices();
    auto general = platform::currentRecord<GeneralModel>(*store);
    general->languageBtnTag = 103;
    ASSERT_FALSE(store->save());
    // Another program takes the file from under the running store.
    execute({"DROP TABLE \"GeneralModel\""});
    std::vector<std::shared_ptr<platform::Record>> fetched;
    EXPECT_NO_THROW(fetched = store->fetchAll("GeneralModel"));
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched.front(), general) << "the records read before are what holders see";
    EXPECT_NO_THROW(store->deleteAll("GeneralModel"));
    EXPECT_TRUE(store->save().has_value());
    EXPECT_EQ(notices.failedSaves.size(), 1u);
}

// A full disk, as a file system of 256 kB that the test fills; needs the right to mount.
class FullDiskTest : public DamagedStoreTest {
  protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
        if (::mount("tmpfs", folder.path().toLocal8Bit().constData(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "no tmpfs could be mounted";
        mounted = true;
    }
    void TearDown() override {
        if (mounted) ::umount2(folder.path().toLocal8Bit().constData(), MNT_DETACH);
    }
    void fillDisk() {
        std::ofstream filler(folder.filePath("filler").toStdString(), std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    bool mounted = false;
};

TEST_F(FullDiskTest, StoreThatCannotBeMigratedKeepsItsFileAndRunsOnItsContentsInMemory) {
    writeOlderStore();
    const auto before = bytesOf(file());
    fillDisk();
    auto store = openWithNotices();
    EXPECT_FALSE(store->movedAside());
    ASSERT_EQ(notices.resets.size(), 1u);
    EXPECT_TRUE(notices.resets.front().value("inMemory").toBool());
    EXPECT_EQ(platform::currentRecord<GeneralModel>(*store)->languageBtnTag.get(), kSavedTag);
    EXPECT_FALSE(store->save());
    EXPECT_EQ(bytesOf(file()), before);
}

TEST_F(FullDiskTest, NewStoreOnAFullDiskRunsInMemory) {
    fillDisk();
    auto store = openWithNotices();
    ASSERT_EQ(notices.resets.size(), 1u);
    auto general = platform::currentRecord<GeneralModel>(*store);
    ASSERT_TRUE(general);
    EXPECT_EQ(general->languageBtnTag.get(), kDefaultTag);
}

}  // namespace
