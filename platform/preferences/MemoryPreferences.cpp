#include "platform/preferences/MemoryPreferences.h"

namespace platform {

void MemoryPreferenceDomain::setValue(const QString& key, const QVariant& value) {
    values_.insert(key, value);
    store();
}

void MemoryPreferenceDomain::remove(const QString& key) {
    if (values_.remove(key) > 0) store();
}

bool MemoryPreferenceDomain::synchronize() {
    ++synchronizeCount_;
    return store();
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
