#include "Screens/LocalizedString.h"

#include "platform/bundle/Bundle.h"

// The default table is "Localizable", so one lookup covers both tables.
QString localizedString(const QString& key) {
    return platform::Bundle::main().localizedString(key);
}

QString localizedStringByLanguageTag(const QString& key) {
    return localizedString(key);
}
