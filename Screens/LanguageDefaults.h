#pragma once

#include <QString>

// The language part of the system locale ("fr" of "fr_CA"): the desktop's "AppleLocale" when
// the global domain has one, else the process locale. Empty when there is none.
QString systemLocaleLanguage();

// Chooses the interface language, the language and keyboard-layout tags of the hub's current
// records and the dictation locale from a locale's language part, as on a first run. A language
// outside the table changes nothing; false then.
bool applyLanguageDefaults(const QString& languagePart);

// Writes the dictation and assistant locale ("fr-FR") into the speech services' preferences;
// a domain that cannot be opened is skipped.
void writeDictationLocale(const QString& locale);
