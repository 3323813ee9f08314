#pragma once

#include <QString>
#include <QStringList>

// The interface language, kept as the first entry of the "AppleLanguages" user default.
class L102Language {
  public:
    // The seven interface languages.
    static const QStringList& supportedLanguages();
    // The two-letter interface language; "en" when the stored choice is missing or unknown.
    static QString currentLanguage();
    // The first "AppleLanguages" entry as stored ("pt-BR"); "" when there is none.
    static QString currentLanguageFull();
    // Makes `code` the interface language, keeping the previous one second.
    static void setLanguage(const QString& code);
};
