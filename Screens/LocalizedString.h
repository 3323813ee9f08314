#pragma once

#include <QString>

// An interface text in the interface language: the default table first, then "Localizable";
// the key itself when no table has it.
QString localizedString(const QString& key);
QString localizedStringByLanguageTag(const QString& key);
