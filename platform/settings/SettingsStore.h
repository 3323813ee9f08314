#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/settings/Record.h"

namespace platform {

// The settings store's default context. Records come back as the same objects for as long
// as the store lives, so every holder sees the others' changes; nothing reaches the file
// until `save`.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    // Opens the named store, creating or migrating it as needed.
    virtual void setUp(const std::string& storeName) = 0;
    // Runs `ready` once the set-up store holds the user's settings, or it is known that this run
    // goes on without them for now; at once for a store that never waits.
    virtual void whenReady(std::function<void()> ready) { ready(); }

    // Every record of the entity, unsaved new ones included, oldest first.
    virtual std::vector<std::shared_ptr<Record>> fetchAll(const std::string& entity) = 0;
    // A new record with the data model's defaults; saved with the next `save`.
    virtual std::shared_ptr<Record> create(const std::string& entity) = 0;
    virtual void deleteAll(const std::string& entity) = 0;
    // Writes every change synchronously; the reason when it could not.
    virtual std::optional<std::string> save() = 0;
};

// Builds the model class of an entity; stores use it so that fetched records have their type.
using RecordFactory = std::function<std::shared_ptr<Record>(const std::string& entity)>;

// Typed access: `fetchAll<GeneralModel>(store)`. Absent when a record of another class is
// among the results.
template <typename Model>
std::optional<std::vector<std::shared_ptr<Model>>> fetchAll(SettingsStore& store) {
    std::vector<std::shared_ptr<Model>> records;
    for (auto& record : store.fetchAll(Model::entityName)) {
        auto typed = std::dynamic_pointer_cast<Model>(record);
        if (!typed) return std::nullopt;
        records.push_back(std::move(typed));
    }
    return records;
}

template <typename Model>
std::shared_ptr<Model> create(SettingsStore& store) {
    return std::dynamic_pointer_cast<Model>(store.create(Model::entityName));
}

// The current record of an entity: the first one, or a new one saved at once.
template <typename Model>
std::shared_ptr<Model> currentRecord(SettingsStore& store) {
    if (auto records = fetchAll<Model>(store); records && !records->empty())
        return records->front();
    auto record = create<Model>(store);
    store.save();
    return record;
}

}  // namespace platform
