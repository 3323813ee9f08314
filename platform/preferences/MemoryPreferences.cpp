#include "platform/preferences/MemoryPreferences.h"

#include <QJsonValue>

namespace platform {

// A value set again as it stands, whatever its type in memory (a number read back from JSON, a
// list of another kind), changes nothing.
void MemoryPreferenceDomain::setValue(const QString& key, const QVariant& value) {
    if (const auto held = values_.constFind(key);
        held != values_.constEnd() &&
        QJsonValue::fromVariant(*held) == QJsonValue::fromVariant(value))
        return;
    values_.insert(key, value);
    save();
}

void MemoryPreferenceDomain::remove(const QString& key) {
    if (values_.remove(key) > 0) save();
}

bool MemoryPreferenceDomain::synchronize() {
    ++synchronizeCount_;
    return !unsaved_ || save();
}

bool MemoryPreferenceDomain::save() {
    unsaved_ = !store();
    return !unsaved_;
}

MemoryPreferenceDomain& MemoryPreferences::domainNamed(const QString& name) {
    auto& domain = domains_[name];
    if (!domain) {
        domain = makeDomain(name);
        domain->opened();
    }
    return *domain;
}

std::unique_ptr<MemoryPreferenceDomain> MemoryPreferences::makeDomain(const QString&) {
    return std::make_unique<MemoryPreferenceDomain>();
}

}  // namespace platform
