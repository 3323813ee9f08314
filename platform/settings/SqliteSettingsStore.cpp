#include "platform/settings/SqliteSettingsStore.h"

#include <QDateTime>
#include <QStandardPaths>

#include <SQLiteCpp/Backup.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <algorithm>
#include <iostream>
#include <set>

#include "platform/Platform.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/settings/MoveAside.h"
#include "platform/settings/SettingsNotices.h"

namespace platform {
namespace {

std::string quoted(const std::string& identifier) {
    std::string out = "\"";
    for (char c : identifier) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

const char* sqlType(DataModel::Type type) {
    switch (type) {
        case DataModel::Type::Double:
            return "REAL";
        case DataModel::Type::String:
            return "TEXT";
        case DataModel::Type::Integer:
        case DataModel::Type::Boolean:
            return "INTEGER";
    }
    return "";
}

std::string sqlLiteral(const DataModel::Attribute& attribute) {
    const auto& value = attribute.defaultValue;
    switch (attribute.type) {
        case DataModel::Type::Integer:
            return std::to_string(value.toLongLong());
        case DataModel::Type::Double:
            return QString::number(value.toDouble(), 'g', 17).toStdString();
        case DataModel::Type::Boolean:
            return value.toBool() ? "1" : "0";
        case DataModel::Type::String: {
            std::string out = "'";
            for (char c : value.toString().toStdString())
                out += c == '\'' ? std::string("''") : std::string(1, c);
            return out + "'";
        }
    }
    return "NULL";
}

QVariant readColumn(const SQLite::Column& column, const DataModel::Attribute& attribute) {
    if (column.isNull()) return attribute.defaultValue;
    // A numeric column holds text or bytes only where SQLite found no number in them ('NaN',
    // 'fast'): the value cannot be read, and the default serves, not whatever number the
    // conversion would make of it.
    if (attribute.type != DataModel::Type::String && (column.isText() || column.isBlob()))
        return attribute.defaultValue;
    switch (attribute.type) {
        case DataModel::Type::Integer:
            return QVariant::fromValue<qlonglong>(column.getInt64());
        case DataModel::Type::Double:
            return column.getDouble();
        case DataModel::Type::String:
            return QString::fromStdString(column.getString());
        case DataModel::Type::Boolean:
            return column.getInt() != 0;
    }
    return {};
}

void bindValue(SQLite::Statement& statement, int index, const DataModel::Attribute& attribute,
               const QVariant& value) {
    switch (attribute.type) {
        case DataModel::Type::Integer:
            statement.bind(index, static_cast<int64_t>(value.toLongLong()));
            break;
        case DataModel::Type::Double:
            statement.bind(index, value.toDouble());
            break;
        case DataModel::Type::String:
            statement.bind(index, value.toString().toStdString());
            break;
        case DataModel::Type::Boolean:
            statement.bind(index, value.toBool() ? 1 : 0);
            break;
    }
}

// A journal left beside a store belongs to it: a new store of the same name would replay it.
std::optional<std::filesystem::path> moveStoreAside(const std::filesystem::path& file) {
    auto aside = moveAside(file);
    if (!aside) return aside;
    for (const char* companion : {"-journal", "-wal", "-shm"}) {
        const std::filesystem::path from = file.string() + companion;
        std::error_code error;
        if (std::filesystem::exists(from, error))
            std::filesystem::rename(from, aside->string() + companion, error);
    }
    return aside;
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path folder, DataModel model,
                                         RecordFactory factory, NotificationCenter* notices,
                                         std::chrono::milliseconds busyAtStart)
    : folder_(std::move(folder)),
      model_(std::move(model)),
      factory_(std::move(factory)),
      notices_(notices),
      busyAtStart_(busyAtStart) {}

void SqliteSettingsStore::setUp(const std::string& storeName) {
    file_ = folder_ / (storeName + ".sqlite");
    std::error_code ignored;
    std::filesystem::create_directories(folder_, ignored);
    scheduler_ = installed().scheduler;
    // With a scheduler to try again, a store in use is not waited for here: the program goes on
    // answering while the store is tried again.
    auto problem = open(file_, scheduler_ ? 0 : busyTimeoutMs);
    if (problem && problem->kind == Problem::Kind::Busy && scheduler_) {
        waitForTheFile(problem->reason);
        return;
    }
    settle(problem);
}

void SqliteSettingsStore::settle(const std::optional<Problem>& problem) {
    const auto& file = file_;
    if (!problem) {
        for (const auto& table : tablesSetAside_) {
            std::cerr << "The settings store " << file << " holds a table that cannot be read ("
                      << table.reason << "); it was renamed to " << quoted(table.aside)
                      << " and its settings start anew.\n";
            reportTableSetAside(file, table);
        }
        return;
    }
    if (problem->kind == Problem::Kind::Damaged || problem->kind == Problem::Kind::Foreign)
        movedAside_ = moveStoreAside(file);
    if (movedAside_) {
        std::cerr << "The settings store " << file << " could not be used (" << problem->reason
                  << "); it was moved to " << *movedAside_ << " and the settings start anew.\n";
        const auto freshProblem = open(file, busyTimeoutMs);
        if (freshProblem) keepInMemory(std::nullopt, freshProblem->reason);
        reportReset(file, problem->reason, movedAside_, freshProblem.has_value());
        return;
    }
    std::cerr << "The settings store " << file << " cannot be used (" << problem->reason
              << "); it is left as it is.\n";
    // A file that is only out of reach for writing still gives its settings to this run.
    const bool used = keepInMemory(problem->kind == Problem::Kind::Unavailable
                                       ? std::optional<std::filesystem::path>(file)
                                       : std::nullopt,
                                   problem->reason);
    reportReset(file, problem->reason, std::nullopt, true, problem->kind == Problem::Kind::Busy,
                used);
}

void SqliteSettingsStore::whenReady(std::function<void()> ready) {
    if (waiting_ && !waiting_->gaveUp)
        ready_.push_back(std::move(ready));
    else
        ready();
}

void SqliteSettingsStore::waitForTheFile(const std::string& reason) {
    std::cerr << "The settings store " << file_ << " is in use by another program (" << reason
              << "); the start waits for it.\n";
    bool used = false;
    try {
        db_ = openInMemory(std::nullopt, used);
    } catch (const std::exception& error) {
        std::cerr << "The settings cannot be kept in memory either (" << error.what() << ").\n";
    }
    waiting_ = Waiting{reason};
    retry_ = scheduler_->repeat(retryInterval, [this] { tryTheFileAgain(); });
    giveUp_ = scheduler_->schedule(busyAtStart_, [this] { stopWaiting(); });
}

void SqliteSettingsStore::stopWaiting() {
    // A store let go just now is taken up rather than told as in use.
    tryTheFileAgain();
    if (!waiting_) return;
    waiting_->gaveUp = true;
    std::cerr << "The settings store " << file_ << " is still in use by another program ("
              << waiting_->reason
              << "); this run uses the default settings until the store is free.\n";
    reportReset(file_, waiting_->reason, std::nullopt, true, true);
    runReady();
}

void SqliteSettingsStore::tryTheFileAgain() {
    if (!waiting_) return;
    auto memory = std::move(db_);
    const auto problem = open(file_, 0);
    if (problem && problem->kind == Problem::Kind::Busy) {
        db_ = std::move(memory);
        waiting_->reason = problem->reason;
        return;
    }
    const bool gaveUp = waiting_->gaveUp;
    waiting_.reset();
    giveUp_.cancel();
    settle(problem);
    adoptRecordsReadWhileWaiting();
    save();
    if (gaveUp && notices_)
        notices_->post(settingsNotices::available, this,
                       {{"file", QString::fromStdString(file_.string())}});
    runReady();
    // Last: the handle holds the task running now.
    retry_.cancel();
}

void SqliteSettingsStore::runReady() {
    auto ready = std::exchange(ready_, {});
    for (auto& callback : ready) callback();
}

// The records read while waiting take the rows of the store now opened, entity by entity and in
// order, with the changes made meanwhile on top; a record without a row there is saved as new.
void SqliteSettingsStore::adoptRecordsReadWhileWaiting() {
    std::map<std::pair<std::string, std::int64_t>, std::shared_ptr<Record>> adopted;
    std::map<std::string, std::vector<std::int64_t>> deleted;
    for (const auto& [entity, attributes] : model_.entities) {
        std::vector<std::pair<std::int64_t, std::map<std::string, QVariant>>> rows;
        if (db_) {
            try {
                std::string columns = "id";
                for (const auto& a : attributes) columns += ", " + quoted(a.name);
                SQLite::Statement select(
                    *db_, "SELECT " + columns + " FROM " + quoted(entity) + " ORDER BY id");
                while (select.executeStep())
                    rows.emplace_back(select.getColumn(0).getInt64(), valuesOf(entity, select));
            } catch (const std::exception& error) {
                std::cerr << "Reading the settings of " << entity << " failed: " << error.what()
                          << "\n";
            }
        }
        const auto& gone = deleted_[entity];
        std::vector<std::int64_t> held;
        for (const auto& [key, record] : loaded_)
            if (key.first == entity) held.push_back(key.second);
        held.insert(held.end(), gone.begin(), gone.end());
        std::sort(held.begin(), held.end());
        for (std::size_t i = 0; i < held.size(); ++i) {
            const bool isGone = std::find(gone.begin(), gone.end(), held[i]) != gone.end();
            if (i >= rows.size()) {
                if (isGone) continue;
                auto record = loaded_.at({entity, held[i]});
                record->setRowId(0);
                inserted_.push_back(record);
                continue;
            }
            const auto rowId = rows[i].first;
            if (isGone) {
                deleted[entity].push_back(rowId);
                continue;
            }
            auto record = loaded_.at({entity, held[i]});
            auto changed = changedWhileWaiting_[{entity, held[i]}];
            changed.insert(record->changedAttributes().begin(), record->changedAttributes().end());
            std::map<std::string, QVariant> mine;
            for (const auto& name : changed) mine[name] = record->value(name);
            record->setStoredValues(rows[i].second);
            for (const auto& [name, value] : mine) record->setValue(name, value);
            record->setRowId(rowId);
            adopted[{entity, rowId}] = record;
        }
    }
    loaded_ = std::move(adopted);
    deleted_ = std::move(deleted);
    changedWhileWaiting_.clear();
}

bool SqliteSettingsStore::keepInMemory(const std::optional<std::filesystem::path>& source,
                                       const std::string& reason) {
    std::cerr << "The settings are kept in memory until the program quits (" << reason << ").\n";
    bool used = false;
    try {
        db_ = openInMemory(source, used);
    } catch (const std::exception& error) {
        // Without even that, fetches find nothing and saves report why.
        std::cerr << "The settings cannot be kept in memory either (" << error.what() << ").\n";
    }
    return used;
}

std::optional<SqliteSettingsStore::Problem> SqliteSettingsStore::open(
    const std::filesystem::path& file, int busyTimeout) {
    db_.reset();
    try {
        auto db = std::make_unique<SQLite::Database>(
            file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, busyTimeout);
        SQLite::Statement check(*db, "PRAGMA quick_check");
        if (!check.executeStep() || check.getColumn(0).getString() != "ok")
            return Problem{Problem::Kind::Damaged, "integrity check failed"};
        check.reset();
        if (auto foreign = foreignPart(*db)) return Problem{Problem::Kind::Foreign, *foreign};
        auto setAside = setAsideTablesWithoutRowIds(*db);
        migrate(*db);
        db->setBusyTimeout(busyTimeoutMs);
        db_ = std::move(db);
        tablesSetAside_ = std::move(setAside);
        return std::nullopt;
    } catch (const SQLite::Exception& error) {
        // Only SQLite's own verdict makes a file damaged; busy, read-only or full is not.
        const int code = error.getErrorCode() & 0xff;
        const auto kind = code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Problem::Kind::Damaged
                          : code == SQLITE_BUSY || code == SQLITE_LOCKED
                              ? Problem::Kind::Busy
                              : Problem::Kind::Unavailable;
        return Problem{kind, error.what()};
    } catch (const std::exception& error) {
        return Problem{Problem::Kind::Unavailable, error.what()};
    }
}

std::unique_ptr<SQLite::Database> SqliteSettingsStore::openInMemory(
    const std::optional<std::filesystem::path>& file, bool& used) {
    used = false;
    auto db = std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE);
    if (file) {
        try {
            SQLite::Database source(file->string(), SQLite::OPEN_READONLY, busyTimeoutMs);
            SQLite::Backup(*db, source).executeStep();
            if (foreignPart(*db)) throw std::runtime_error("foreign tables");
            // Only in memory: the file keeps the table as it is.
            setAsideTablesWithoutRowIds(*db);
            migrate(*db);
            used = true;
            return db;
        } catch (const std::exception&) {
            db = std::make_unique<SQLite::Database>(":memory:", SQLite::OPEN_READWRITE);
        }
    }
    migrate(*db);
    return db;
}

std::optional<std::string> SqliteSettingsStore::foreignPart(SQLite::Database& db) const {
    SQLite::Statement objects(db,
                              "SELECT type, name FROM sqlite_master WHERE type IN ('table', "
                              "'view') AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
    std::optional<std::string> other;
    bool holdsSettings = false;
    while (objects.executeStep()) {
        const auto type = objects.getColumn(0).getString();
        const auto name = objects.getColumn(1).getString();
        if (type != "table" || !model_.attributesOf(name)) {
            // Another table beside the settings' own is left alone.
            if (!other) other = "the " + type + " " + quoted(name);
            continue;
        }
        holdsSettings = holdsSettings || hasRowIds(db, name);
    }
    if (other && !holdsSettings) return "it holds " + *other + " and none of the settings";
    return std::nullopt;
}

bool SqliteSettingsStore::hasRowIds(SQLite::Database& db, const std::string& table) {
    SQLite::Statement columns(db, "PRAGMA table_info(" + quoted(table) + ")");
    while (columns.executeStep())
        if (columns.getColumn(1).getString() == "id" && columns.getColumn(5).getInt() == 1)
            return true;
    return false;
}

// Records are found by their row id: an entity's table without one cannot be read. It is renamed
// inside the file, so nothing of it is lost, and the migration makes the entity a fresh table;
// the other tables keep their settings.
std::vector<SqliteSettingsStore::TableSetAside> SqliteSettingsStore::setAsideTablesWithoutRowIds(
    SQLite::Database& db) const {
    std::vector<TableSetAside> setAside;
    for (const auto& [entity, attributes] : model_.entities) {
        if (!db.tableExists(entity) || hasRowIds(db, entity)) continue;
        const auto base = entity + ".damaged-" +
                          QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss").toStdString();
        std::string aside = base;
        for (int n = 1; db.tableExists(aside); ++n) aside = base + "-" + std::to_string(n);
        setAside.push_back({entity, aside, "its table " + quoted(entity) + " has no id column"});
    }
    if (setAside.empty()) return setAside;
    SQLite::Transaction transaction(db);
    for (const auto& table : setAside)
        db.exec("ALTER TABLE " + quoted(table.entity) + " RENAME TO " + quoted(table.aside));
    transaction.commit();
    return setAside;
}

// Writes only what is missing, so that a complete store opens without a write.
void SqliteSettingsStore::migrate(SQLite::Database& db) const {
    SQLite::Transaction transaction(db);
    for (const auto& [entity, attributes] : model_.entities) {
        std::set<std::string> existing;
        SQLite::Statement info(db, "PRAGMA table_info(" + quoted(entity) + ")");
        while (info.executeStep()) existing.insert(info.getColumn(1).getString());
        if (existing.empty()) {
            std::string columns = "id INTEGER PRIMARY KEY AUTOINCREMENT";
            for (const auto& a : attributes)
                columns +=
                    ", " + quoted(a.name) + " " + sqlType(a.type) + " DEFAULT " + sqlLiteral(a);
            db.exec("CREATE TABLE " + quoted(entity) + " (" + columns + ")");
            continue;
        }
        for (const auto& a : attributes) {
            if (existing.contains(a.name)) continue;
            db.exec("ALTER TABLE " + quoted(entity) + " ADD COLUMN " + quoted(a.name) + " " +
                    sqlType(a.type) + " DEFAULT " + sqlLiteral(a));
        }
    }
    transaction.commit();
}

void SqliteSettingsStore::reportReset(const std::filesystem::path& file, const std::string& reason,
                                      const std::optional<std::filesystem::path>& movedTo,
                                      bool inMemory, bool busy, bool used) const {
    if (!notices_) return;
    QVariantMap info{{"file", QString::fromStdString(file.string())},
                     {"reason", QString::fromStdString(reason)}};
    if (movedTo) info.insert("movedTo", QString::fromStdString(movedTo->string()));
    if (inMemory) info.insert("inMemory", true);
    if (busy) info.insert("busy", true);
    if (used) info.insert("used", true);
    notices_->post(settingsNotices::reset, this, info);
}

void SqliteSettingsStore::reportTableSetAside(const std::filesystem::path& file,
                                              const TableSetAside& table) const {
    if (!notices_) return;
    notices_->post(settingsNotices::reset, this,
                   {{"file", QString::fromStdString(file.string())},
                    {"reason", QString::fromStdString(table.reason)},
                    {"tableMovedTo", QString::fromStdString(table.aside)}});
}

std::shared_ptr<Record> SqliteSettingsStore::recordFor(const std::string& entity,
                                                       std::int64_t rowId, SQLite::Statement& row) {
    auto& record = loaded_[{entity, rowId}];
    if (record) return record;  // keeps the changes its holders made since the last save
    record = factory_(entity);
    record->setStoredValues(valuesOf(entity, row));
    record->setRowId(rowId);
    return record;
}

std::map<std::string, QVariant> SqliteSettingsStore::valuesOf(const std::string& entity,
                                                              SQLite::Statement& row) const {
    std::map<std::string, QVariant> values;
    const auto& attributes = *model_.attributesOf(entity);
    for (std::size_t i = 0; i < attributes.size(); ++i)
        values[attributes[i].name] = attributes[i].bounded(
            readColumn(row.getColumn(static_cast<int>(i) + 1), attributes[i]));
    return values;
}

std::vector<std::shared_ptr<Record>> SqliteSettingsStore::fetchAll(const std::string& entity) {
    std::vector<std::shared_ptr<Record>> records;
    const auto* attributes = model_.attributesOf(entity);
    if (!attributes || !db_) return records;
    std::string columns = "id";
    for (const auto& a : *attributes) columns += ", " + quoted(a.name);
    const auto& deleted = deleted_[entity];
    try {
        SQLite::Statement rows(*db_,
                               "SELECT " + columns + " FROM " + quoted(entity) + " ORDER BY id");
        while (rows.executeStep()) {
            const auto rowId = rows.getColumn(0).getInt64();
            if (std::find(deleted.begin(), deleted.end(), rowId) != deleted.end()) continue;
            records.push_back(recordFor(entity, rowId, rows));
        }
    } catch (const std::exception& error) {
        // The records read before stay what their holders see.
        std::cerr << "Reading the settings of " << entity << " failed: " << error.what() << "\n";
        records.clear();
        for (const auto& [key, record] : loaded_)
            if (key.first == entity) records.push_back(record);
    }
    for (const auto& record : inserted_)
        if (record->entityName() == entity) records.push_back(record);
    return records;
}

std::shared_ptr<Record> SqliteSettingsStore::create(const std::string& entity) {
    if (!model_.attributesOf(entity)) return nullptr;
    auto record = factory_(entity);
    record->setStoredValues(model_.defaultsOf(entity));
    inserted_.push_back(record);
    return record;
}

void SqliteSettingsStore::deleteAll(const std::string& entity) {
    for (const auto& record : fetchAll(entity)) {
        if (record->rowId() == 0) {
            std::erase(inserted_, record);
        } else {
            deleted_[entity].push_back(record->rowId());
            loaded_.erase({entity, record->rowId()});
        }
    }
}

std::vector<std::int64_t> SqliteSettingsStore::writeChanges() {
    std::vector<std::int64_t> insertedIds;
    for (const auto& [entity, rowIds] : deleted_) {
        SQLite::Statement remove(*db_, "DELETE FROM " + quoted(entity) + " WHERE id = ?");
        for (auto id : rowIds) {
            remove.bind(1, static_cast<int64_t>(id));
            remove.exec();
            remove.reset();
        }
    }
    for (const auto& record : inserted_) {
        const auto& attributes = *model_.attributesOf(record->entityName());
        std::string columns, marks;
        for (const auto& a : attributes) {
            columns += (columns.empty() ? "" : ", ") + quoted(a.name);
            marks += marks.empty() ? "?" : ", ?";
        }
        SQLite::Statement insert(*db_, "INSERT INTO " + quoted(record->entityName()) + " (" +
                                           columns + ") VALUES (" + marks + ")");
        for (std::size_t i = 0; i < attributes.size(); ++i)
            bindValue(insert, static_cast<int>(i) + 1, attributes[i],
                      record->value(attributes[i].name));
        insert.exec();
        insertedIds.push_back(db_->getLastInsertRowid());
    }
    for (const auto& [key, record] : loaded_) {
        for (const auto& a : *model_.attributesOf(key.first)) {
            if (!record->changedAttributes().contains(a.name)) continue;
            SQLite::Statement update(*db_, "UPDATE " + quoted(key.first) + " SET " +
                                               quoted(a.name) + " = ? WHERE id = ?");
            bindValue(update, 1, a, record->value(a.name));
            update.bind(2, static_cast<int64_t>(key.second));
            update.exec();
        }
    }
    return insertedIds;
}

std::optional<std::string> SqliteSettingsStore::save() {
    if (!db_) return std::string("the settings store is not set up");
    std::vector<std::int64_t> insertedIds;
    try {
        SQLite::Transaction transaction(*db_);
        insertedIds = writeChanges();
        transaction.commit();
    } catch (const std::exception& error) {
        if (notices_)
            notices_->post(settingsNotices::saveFailed, this,
                           {{"reason", QString::fromStdString(error.what())}});
        return std::string(error.what());
    }
    for (std::size_t i = 0; i < inserted_.size(); ++i) {
        inserted_[i]->setRowId(insertedIds[i]);
        loaded_[{inserted_[i]->entityName(), insertedIds[i]}] = inserted_[i];
    }
    inserted_.clear();
    deleted_.clear();
    for (auto& [key, record] : loaded_) {
        // Saved only in memory while the file is in use: kept to be saved to it once it is free.
        if (waiting_)
            changedWhileWaiting_[key].insert(record->changedAttributes().begin(),
                                             record->changedAttributes().end());
        record->clearChanges();
    }
    return std::nullopt;
}

std::filesystem::path SqliteSettingsStore::defaultFolder() {
    const auto data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return std::filesystem::path(data.toStdString()) / "corvane-accessibility";
}

}  // namespace platform
