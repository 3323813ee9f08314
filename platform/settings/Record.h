#pragma once

#include <QVariant>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace platform {

// One record of an entity of the settings store. Model classes derive from it and declare
// their attributes as `Attribute<T>` members. Changes stay in the record until the store saves.
class Record {
  public:
    explicit Record(std::string entityName) : entityName_(std::move(entityName)) {}
    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;
    virtual ~Record() = default;

    const std::string& entityName() const { return entityName_; }
    QVariant value(const std::string& attribute) const;
    void setValue(const std::string& attribute, const QVariant& value);
    // The attributes the model class declares, in declaration order.
    const std::vector<std::string>& declaredAttributes() const { return declared_; }

    // For stores: the row the record was saved in (0 until then), and its unsaved changes.
    std::int64_t rowId() const { return rowId_; }
    void setRowId(std::int64_t id) { rowId_ = id; }
    const std::set<std::string>& changedAttributes() const { return changed_; }
    void setStoredValues(std::map<std::string, QVariant> values);
    void clearChanges() { changed_.clear(); }

  private:
    template <typename T>
    friend class Attribute;
    void declare(const char* attribute) { declared_.emplace_back(attribute); }

    std::string entityName_;
    std::map<std::string, QVariant> values_;
    std::set<std::string> changed_;
    std::vector<std::string> declared_;
    std::int64_t rowId_ = 0;
};

// A typed attribute of a record, read and written like a plain field:
// `general->languageBtnTag = 103; int tag = general->languageBtnTag;`
template <typename T>
class Attribute {
  public:
    Attribute(Record& owner, const char* name) : owner_(owner), name_(name) { owner.declare(name); }
    Attribute(const Attribute&) = delete;

    T get() const { return owner_.value(name_).template value<T>(); }
    bool hasValue() const { return owner_.value(name_).isValid(); }
    operator T() const { return get(); }
    Attribute& operator=(const T& value) {
        owner_.setValue(name_, QVariant::fromValue(value));
        return *this;
    }
    Attribute& operator=(const Attribute& other) { return *this = other.get(); }

  private:
    Record& owner_;
    const char* name_;
};

}  // namespace platform
