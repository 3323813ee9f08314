#include <gtest/gtest.h>

#include "Screens/CommonFunctions.h"
#include "tests/fakes/FakePlatform.h"

namespace {

using HubTest = fakes::PlatformTest;

TEST_F(HubTest, EmptyStoreGetsOneSavedRecordOfEachOfTheSevenEntities) {
    auto& hub = sharedCommonFunctions();
    EXPECT_EQ(fake.settingsStore.saveCount, 7);
    for (const char* entity :
         {"SettingsKeyboardModal", "GeneralModel", "ClickOptionModel", "VoiceCommandModel",
          "RadarMouseModel", "StandardMouseModel", "MouseModelXY"})
        EXPECT_EQ(fake.settingsStore.records[entity].size(), 1u) << entity;
    EXPECT_TRUE(fake.settingsStore.records["HandsFreeModel"].empty());
    EXPECT_EQ(hub.xyMouseMovementModel->barcolorSelectedIndex.get(), 5);
    EXPECT_EQ(&hub, &sharedCommonFunctions());
}

TEST_F(HubTest, ExistingRecordsAreUsedAsTheyAreAndTheFirstIsCurrent) {
    for (const auto& [entity, attributes] : fake.settingsStore.model.entities)
        fake.settingsStore.create(entity);
    auto second = fake.settingsStore.create("GeneralModel");
    CommonFunctions hub;
    EXPECT_EQ(fake.settingsStore.saveCount, 0);
    EXPECT_EQ(hub.generalKBModel, fake.settingsStore.records["GeneralModel"].front());
    EXPECT_NE(hub.generalKBModel, second);
    EXPECT_EQ(hub.generalKBArray->size(), 2u);
}

TEST_F(HubTest, RecreatingGivesBrandNewCurrentRecordsWithoutSaving) {
    CommonFunctions hub;
    const auto oldRadar = hub.radarMouseModel;
    const int saves = fake.settingsStore.saveCount;
    hub.recreateSettingsRecords();
    EXPECT_NE(hub.radarMouseModel, oldRadar);
    EXPECT_EQ(fake.settingsStore.records["RadarMouseModel"].size(), 1u);
    EXPECT_EQ(fake.settingsStore.saveCount, saves);
}

TEST(VoiceCommandEnumTest, OnlyZeroToEightAreCommands) {
    EXPECT_EQ(voiceCommandFromInt(8), VoiceCommandEnum::CLOSE);
    EXPECT_EQ(voiceCommandFromInt(0), VoiceCommandEnum::XYMODE);
    EXPECT_FALSE(voiceCommandFromInt(9));
    EXPECT_FALSE(voiceCommandFromInt(-1));
}

}  // namespace
