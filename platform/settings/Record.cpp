#include "platform/settings/Record.h"

namespace platform {

QVariant Record::value(const std::string& attribute) const {
    const auto found = values_.find(attribute);
    return found == values_.end() ? QVariant() : found->second;
}

void Record::setValue(const std::string& attribute, const QVariant& value) {
    values_[attribute] = value;
    changed_.insert(attribute);
}

void Record::setStoredValues(std::map<std::string, QVariant> values) {
    values_ = std::move(values);
    changed_.clear();
}

}  // namespace platform
