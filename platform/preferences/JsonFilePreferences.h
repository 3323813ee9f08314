#pragma once

#include <QDir>

#include "platform/preferences/MemoryPreferences.h"

namespace platform {

// One JSON file per domain in the program's folder under the XDG config home. JSON keeps the
// difference between a string and a list of strings, which the language rules depend on.
class JsonFilePreferences final : public MemoryPreferences {
  public:
    explicit JsonFilePreferences(QDir folder);
    static QDir defaultFolder();
    // The file of a domain: the name with every character that could leave the folder replaced.
    QString fileOf(const QString& domain) const;

  protected:
    std::unique_ptr<MemoryPreferenceDomain> makeDomain(const QString& name) override;

  private:
    QDir folder_;
};

}  // namespace platform
