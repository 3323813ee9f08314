#pragma once

#include <QDir>

#include "platform/preferences/MemoryPreferences.h"

namespace platform {

class NotificationCenter;

// One JSON file per domain in the program's folder under the XDG config home. JSON keeps the
// difference between a string and a list of strings, which the language rules depend on. A file
// that is no JSON object is moved aside and its domain starts anew; one that cannot be read is
// left alone and never overwritten. `notices` hears of both.
class JsonFilePreferences final : public MemoryPreferences {
  public:
    explicit JsonFilePreferences(QDir folder, NotificationCenter* notices = nullptr);
    static QDir defaultFolder();
    // The file of a domain: named for what it holds where the domain carries the other
    // platform's name ("keyboard.json" for "com.apple.HIToolbox.plist"), else the domain's name
    // with every character that could leave the folder replaced.
    QString fileOf(const QString& domain) const;
    // The file earlier versions kept the domain in: always the domain's name.
    QString formerFileOf(const QString& domain) const;

  protected:
    std::unique_ptr<MemoryPreferenceDomain> makeDomain(const QString& name) override;

  private:
    QDir folder_;
    NotificationCenter* notices_;
};

}  // namespace platform
