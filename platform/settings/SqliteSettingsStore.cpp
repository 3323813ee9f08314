#include "platform/settings/SqliteSettingsStore.h"

#include <QDateTime>
#include <QStandardPaths>

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <iostream>
#include <set>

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

std::filesystem::path asideName(const std::filesystem::path& file) {
    const auto stamp = QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss").toStdString();
    return file.string() + ".damaged-" + stamp;
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path folder, DataModel model,
                                         RecordFactory factory)
    : folder_(std::move(folder)), model_(std::move(model)), factory_(std::move(factory)) {}

void SqliteSettingsStore::setUp(const std::string& storeName) {
    const auto file = folder_ / (storeName + ".sqlite");
    std::error_code ignored;
    std::filesystem::create_directories(folder_, ignored);
    try {
        db_ = openDatabase(file);
        migrate();
    } catch (const std::exception& error) {
        db_.reset();
        movedAside_ = asideName(file);
        std::filesystem::rename(file, *movedAside_, ignored);
        std::cerr << "The settings store " << file << " could not be read (" << error.what()
                  << "); it was moved to " << *movedAside_ << " and the settings start anew.\n";
        try {
            db_ = openDatabase(file);
        } catch (const std::exception& again) {
            std::cerr << "The settings store cannot be created (" << again.what()
                      << "); settings are kept in memory until the program quits.\n";
            db_ = openDatabase(":memory:");
        }
        migrate();
    }
}

std::unique_ptr<SQLite::Database> SqliteSettingsStore::openDatabase(
    const std::filesystem::path& file) {
    auto db = std::make_unique<SQLite::Database>(file.string(),
                                                 SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SQLite::Statement check(*db, "PRAGMA quick_check");
    if (!check.executeStep() || check.getColumn(0).getString() != "ok")
        throw std::runtime_error("integrity check failed");
    return db;
}

void SqliteSettingsStore::migrate() {
    SQLite::Transaction transaction(*db_);
    for (const auto& [entity, attributes] : model_.entities) {
        std::string columns = "id INTEGER PRIMARY KEY AUTOINCREMENT";
        for (const auto& a : attributes)
            columns += ", " + quoted(a.name) + " " + sqlType(a.type) + " DEFAULT " + sqlLiteral(a);
        db_->exec("CREATE TABLE IF NOT EXISTS " + quoted(entity) + " (" + columns + ")");

        std::set<std::string> existing;
        SQLite::Statement info(*db_, "PRAGMA table_info(" + quoted(entity) + ")");
        while (info.executeStep()) existing.insert(info.getColumn(1).getString());
        for (const auto& a : attributes) {
            if (existing.contains(a.name)) continue;
            db_->exec("ALTER TABLE " + quoted(entity) + " ADD COLUMN " + quoted(a.name) + " " +
                      sqlType(a.type) + " DEFAULT " + sqlLiteral(a));
        }
    }
    transaction.commit();
}

std::shared_ptr<Record> SqliteSettingsStore::recordFor(const std::string& entity,
                                                       std::int64_t rowId, SQLite::Statement& row) {
    auto& record = loaded_[{entity, rowId}];
    if (record) return record;  // keeps the changes its holders made since the last save
    record = factory_(entity);
    std::map<std::string, QVariant> values;
    const auto& attributes = *model_.attributesOf(entity);
    for (std::size_t i = 0; i < attributes.size(); ++i)
        values[attributes[i].name] =
            readColumn(row.getColumn(static_cast<int>(i) + 1), attributes[i]);
    record->setStoredValues(std::move(values));
    record->setRowId(rowId);
    return record;
}

std::vector<std::shared_ptr<Record>> SqliteSettingsStore::fetchAll(const std::string& entity) {
    std::vector<std::shared_ptr<Record>> records;
    const auto* attributes = model_.attributesOf(entity);
    if (!attributes || !db_) return records;
    std::string columns = "id";
    for (const auto& a : *attributes) columns += ", " + quoted(a.name);
    SQLite::Statement rows(*db_, "SELECT " + columns + " FROM " + quoted(entity) + " ORDER BY id");
    const auto& deleted = deleted_[entity];
    while (rows.executeStep()) {
        const auto rowId = rows.getColumn(0).getInt64();
        if (std::find(deleted.begin(), deleted.end(), rowId) != deleted.end()) continue;
        records.push_back(recordFor(entity, rowId, rows));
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
        return std::string(error.what());
    }
    for (std::size_t i = 0; i < inserted_.size(); ++i) {
        inserted_[i]->setRowId(insertedIds[i]);
        loaded_[{inserted_[i]->entityName(), insertedIds[i]}] = inserted_[i];
    }
    inserted_.clear();
    deleted_.clear();
    for (auto& [key, record] : loaded_) record->clearChanges();
    return std::nullopt;
}

std::filesystem::path SqliteSettingsStore::defaultFolder() {
    const auto data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return std::filesystem::path(data.toStdString()) / "corvane-accessibility";
}

}  // namespace platform
