#pragma once

#include <QString>
#include <QVariant>

namespace platform {

// One preference domain: the program's own user defaults or a named suite.
class PreferenceDomain {
  public:
    virtual ~PreferenceDomain() = default;
    // An invalid QVariant when the key is absent.
    virtual QVariant value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;
    virtual void remove(const QString& key) = 0;
    // Writes what is pending; false when the domain could not be written.
    virtual bool synchronize() = 0;
};

class Preferences {
  public:
    virtual ~Preferences() = default;
    // The standard user defaults of the program.
    virtual PreferenceDomain& standard() = 0;
    // A named suite, such as "com.apple.assistant"; null when it cannot be opened.
    virtual PreferenceDomain* suite(const QString& name) = 0;

    static inline const QString globalDomain = QStringLiteral("Apple Global Domain");
};

}  // namespace platform
