#pragma once

#include <SQLiteCpp/Database.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>

#include "platform/scheduler/Scheduler.h"
#include "platform/settings/DataModel.h"
#include "platform/settings/SettingsStore.h"

namespace platform {

class NotificationCenter;

// The settings store in one SQLite file per store name: a table per entity, a column per
// attribute. Setting up adds the tables and columns a newer data model has, with their
// defaults. A file SQLite calls damaged, or one holding none of the settings' tables, is
// moved aside untouched and the store starts anew; an entity's table that cannot be read is
// renamed aside inside the file and only that entity starts anew; a file that is only unavailable
// (read-only, a full disk) stays as it is and the settings live in memory for this run. A file in
// use by another program is tried again without blocking: ready once it is free or the start's
// wait is over, and taken up whenever it is free, with the changes made meanwhile. No SQLite
// error leaves the store; `notices` hears of resets, failed saves and a store free at last.
class SqliteSettingsStore final : public SettingsStore {
  public:
    SqliteSettingsStore(std::filesystem::path folder, DataModel model, RecordFactory factory,
                        NotificationCenter* notices = nullptr,
                        std::chrono::milliseconds busyAtStart = defaultBusyAtStart);

    void setUp(const std::string& storeName) override;
    void whenReady(std::function<void()> ready) override;
    std::vector<std::shared_ptr<Record>> fetchAll(const std::string& entity) override;
    std::shared_ptr<Record> create(const std::string& entity) override;
    void deleteAll(const std::string& entity) override;
    std::optional<std::string> save() override;

    // The program's folder under the XDG data home.
    static std::filesystem::path defaultFolder();
    // Where a damaged or foreign store was moved at opening, when it was.
    const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

    // How long a store held by another connection is waited for at each statement once it is
    // open, and at opening where no scheduler can try again.
    static constexpr int busyTimeoutMs = 1000;
    // How long the start waits for such a store before this run goes on with the defaults:
    // another program's transaction, a backup, a sync tool, a second start's write. The store is
    // tried again every `retryInterval` meanwhile and after, until it is free.
    static constexpr std::chrono::milliseconds defaultBusyAtStart{10000};
    static constexpr std::chrono::milliseconds retryInterval{250};

  private:
    struct Problem {
        // Busy: held by another connection past the timeout; Unavailable: read-only, a full
        // disk, no such folder.
        enum class Kind { Damaged, Foreign, Busy, Unavailable } kind;
        std::string reason;
    };
    // Opens, checks and migrates the file into `db_`, waiting `busyTimeout` ms for another
    // connection; what stood in the way otherwise.
    std::optional<Problem> open(const std::filesystem::path& file, int busyTimeout);
    // Runs on what the opening found: tables set aside, a file moved aside, or memory.
    void settle(const std::optional<Problem>& problem);
    // The file in use by another program: the store runs in memory and tries it again.
    void waitForTheFile(const std::string& reason);
    void tryTheFileAgain();
    // The start's wait is over: ready on the defaults, told as the store in use.
    void stopWaiting();
    void runReady();
    void adoptRecordsReadWhileWaiting();
    std::map<std::string, QVariant> valuesOf(const std::string& entity,
                                             SQLite::Statement& row) const;
    // The file's contents in memory when it can still be read (`used`), else an empty store.
    std::unique_ptr<SQLite::Database> openInMemory(const std::optional<std::filesystem::path>& file,
                                                   bool& used);
    // Why the file is not a settings store, as a reason: it holds tables and none of them is an
    // entity's with row ids. Other tables beside the settings' are kept.
    std::optional<std::string> foreignPart(SQLite::Database& db) const;
    static bool hasRowIds(SQLite::Database& db, const std::string& table);
    // An entity's table that cannot be read, renamed to `aside` in the same file.
    struct TableSetAside {
        std::string entity, aside, reason;
    };
    std::vector<TableSetAside> setAsideTablesWithoutRowIds(SQLite::Database& db) const;
    void reportTableSetAside(const std::filesystem::path& file, const TableSetAside& table) const;
    void migrate(SQLite::Database& db) const;
    // Runs on `source`'s contents in memory, or an empty store when it cannot be read; whether
    // the contents are used.
    bool keepInMemory(const std::optional<std::filesystem::path>& source,
                      const std::string& reason);
    void reportReset(const std::filesystem::path& file, const std::string& reason,
                     const std::optional<std::filesystem::path>& movedTo, bool inMemory,
                     bool busy = false, bool used = false) const;
    std::shared_ptr<Record> recordFor(const std::string& entity, std::int64_t rowId,
                                      SQLite::Statement& row);
    // The row ids of the inserted records, in order.
    std::vector<std::int64_t> writeChanges();

    std::filesystem::path folder_;
    std::filesystem::path file_;
    Scheduler* scheduler_ = nullptr;
    struct Waiting {
        std::string reason;
        bool gaveUp = false;
    };
    // While the file is in use by another program.
    std::optional<Waiting> waiting_;
    TimerHandle retry_;
    TimerHandle giveUp_;
    std::vector<std::function<void()>> ready_;
    // What was saved in memory while waiting, record by record: saved to the file once it is free.
    std::map<std::pair<std::string, std::int64_t>, std::set<std::string>> changedWhileWaiting_;
    DataModel model_;
    RecordFactory factory_;
    NotificationCenter* notices_;
    std::chrono::milliseconds busyAtStart_;
    std::unique_ptr<SQLite::Database> db_;
    std::optional<std::filesystem::path> movedAside_;
    std::vector<TableSetAside> tablesSetAside_;
    std::map<std::pair<std::string, std::int64_t>, std::shared_ptr<Record>> loaded_;
    std::vector<std::shared_ptr<Record>> inserted_;
    std::map<std::string, std::vector<std::int64_t>> deleted_;
};

}  // namespace platform
