#pragma once

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <map>

#include "platform/settings/DataModel.h"
#include "platform/settings/SettingsStore.h"

namespace platform {

// The settings store in one SQLite file per store name: a table per entity, a column per
// attribute. Setting up adds the columns a newer data model has, with their defaults; a file
// that cannot be read is moved aside and the store starts empty.
class SqliteSettingsStore final : public SettingsStore {
  public:
    SqliteSettingsStore(std::filesystem::path folder, DataModel model, RecordFactory factory);

    void setUp(const std::string& storeName) override;
    std::vector<std::shared_ptr<Record>> fetchAll(const std::string& entity) override;
    std::shared_ptr<Record> create(const std::string& entity) override;
    void deleteAll(const std::string& entity) override;
    std::optional<std::string> save() override;

    // The program's folder under the XDG data home.
    static std::filesystem::path defaultFolder();
    // The file a damaged store was moved to, when that happened at opening.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

  private:
    static std::unique_ptr<SQLite::Database> openDatabase(const std::filesystem::path& file);
    void migrate();
    std::shared_ptr<Record> recordFor(const std::string& entity, std::int64_t rowId,
                                      SQLite::Statement& row);
    // The row ids of the inserted records, in order.
    std::vector<std::int64_t> writeChanges();

    std::filesystem::path folder_;
    DataModel model_;
    RecordFactory factory_;
    std::unique_ptr<SQLite::Database> db_;
    std::optional<std::filesystem::path> movedAside_;
    std::map<std::pair<std::string, std::int64_t>, std::shared_ptr<Record>> loaded_;
    std::vector<std::shared_ptr<Record>> inserted_;
    std::map<std::string, std::vector<std::int64_t>> deleted_;
};

}  // namespace platform
