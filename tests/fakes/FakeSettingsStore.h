#pragma once

#include <map>

#include "platform/settings/DataModel.h"
#include "platform/settings/SettingsStore.h"

namespace fakes {

// Records in memory, with the program's data model and model classes; counts saves.
class FakeSettingsStore final : public platform::SettingsStore {
  public:
    FakeSettingsStore();
    void setUp(const std::string& storeName) override { setUpName = storeName; }
    std::vector<std::shared_ptr<platform::Record>> fetchAll(const std::string& entity) override;
    std::shared_ptr<platform::Record> create(const std::string& entity) override;
    void deleteAll(const std::string& entity) override { records[entity].clear(); }
    std::optional<std::string> save() override;

    std::map<std::string, std::vector<std::shared_ptr<platform::Record>>> records;
    std::string setUpName;
    int saveCount = 0;
    std::optional<std::string> failSavesWith;
    platform::DataModel model;
};

// The program's data model, read from its resources.
const platform::DataModel& programDataModel();

}  // namespace fakes
