#include "tests/fakes/FakeSettingsStore.h"

#include "model/Entities.h"

namespace fakes {

const platform::DataModel& programDataModel() {
    static const auto model = platform::DataModel::load(
        CORVANE_RESOURCE_DIR "/model/SettingsModel.json", entityRequirements());
    return model;
}

FakeSettingsStore::FakeSettingsStore() : model(programDataModel()) {}

std::vector<std::shared_ptr<platform::Record>> FakeSettingsStore::fetchAll(
    const std::string& entity) {
    return records[entity];
}

std::shared_ptr<platform::Record> FakeSettingsStore::create(const std::string& entity) {
    auto record = makeRecord(entity);
    record->setStoredValues(model.defaultsOf(entity));
    records[entity].push_back(record);
    return record;
}

std::optional<std::string> FakeSettingsStore::save() {
    ++saveCount;
    return failSavesWith;
}

}  // namespace fakes
