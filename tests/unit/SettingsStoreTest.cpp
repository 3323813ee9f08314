#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <fstream>

#include "Screens/CommonFunctions.h"
#include "model/Entities.h"
#include "model/GeneralModel.h"
#include "model/HandsFreeModel.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "tests/fakes/FakePlatform.h"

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
    {
        SQLite::Database db(file().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(
            "CREATE TABLE \"GeneralModel\" (id INTEGER PRIMARY KEY AUTOINCREMENT, "
            "\"languageBtnTag\" INTEGER)");
        db.exec("INSERT INTO \"GeneralModel\" (\"languageBtnTag\") VALUES (105)");
    }
    auto general = platform::currentRecord<GeneralModel>(*open());
    EXPECT_EQ(general->languageBtnTag.get(), 105);
    EXPECT_TRUE(general->keyBoardToolbar.get());
    EXPECT_EQ(general->btnColor.get(),
              fakes::programDataModel().defaultsOf("GeneralModel").at("btnColor").toString());
    EXPECT_EQ(rows("GeneralModel"), 1);
}

TEST_F(SqliteStoreTest, DamagedFileIsMovedAsideAndTheStoreStartsWithDefaults) {
    std::filesystem::create_directories(file().parent_path());
    std::ofstream(file()) << "this is not a database, but nothing in it may be lost";
    auto store = open();
    ASSERT_TRUE(store->movedAside());
    EXPECT_TRUE(std::filesystem::exists(*store->movedAside()));
    EXPECT_EQ(platform::currentRecord<GeneralModel>(*store)->languageBtnTag.get(), 101);
    EXPECT_EQ(rows("GeneralModel"), 1);
}

}  // namespace
