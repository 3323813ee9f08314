#include "Screens/LocalizedString.h"

#include "platform/bundle/Bundle.h"

// The default table is "Localizable", so one lookup covers both tables.
QString localizedString(const QString& key) {
    return platform::Bundle::main().localizedString(key);
}

QString localizedStringByLanguageTag(const QString& key) {
    return localizedString(key);
}

QString leftToRight(const QString& address) {
    // A left-to-right isolate.
    return QChar(0x2066) + address + QChar(0x2069);
}
