#pragma once

#include <QString>

// An interface text in the interface language: the default table first, then "Localizable";
// the key itself when no table has it.
QString localizedString(const QString& key);
QString localizedStringByLanguageTag(const QString& key);
// An address or a path for a localised text: it reads left to right in right-to-left text too,
// and leaves the text around it alone.
QString leftToRight(const QString& address);
