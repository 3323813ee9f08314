#pragma once

#include <QVariantMap>

#include <map>
#include <memory>

#include "platform/preferences/Preferences.h"

namespace platform {

class MemoryPreferenceDomain : public PreferenceDomain {
  public:
    QVariant value(const QString& key) const override { return values_.value(key); }
    void setValue(const QString& key, const QVariant& value) override;
    void remove(const QString& key) override;
    bool synchronize() override;

    const QVariantMap& values() const { return values_; }
    int synchronizeCount() const { return synchronizeCount_; }

    // Called once the domain can be reached through its preferences: what it reports here may
    // read preferences itself, this domain included, without building it again.
    virtual void opened() {}

  protected:
    // Called after every change, and at a synchronize while a change is unsaved; file-backed
    // domains write here.
    virtual bool store() { return true; }
    QVariantMap values_;

  private:
    bool save();
    int synchronizeCount_ = 0;
    bool unsaved_ = false;
};

// Preference domains held in memory: the fake of tests, and the base of the file-backed ones.
class MemoryPreferences : public Preferences {
  public:
    PreferenceDomain& standard() override { return domainNamed(standardName); }
    PreferenceDomain* suite(const QString& name) override { return &domainNamed(name); }
    MemoryPreferenceDomain& domainNamed(const QString& name);

    static inline const QString standardName = QStringLiteral("corvane-accessibility");

  protected:
    virtual std::unique_ptr<MemoryPreferenceDomain> makeDomain(const QString& name);

  private:
    std::map<QString, std::unique_ptr<MemoryPreferenceDomain>> domains_;
};

}  // namespace platform
