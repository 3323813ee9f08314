#pragma once

#include <QString>

// Points the program's string lookup and layout direction at the chosen interface language.
class L102Localizer {
  public:
    // Installs the redirection, once per process: from then on every lookup uses the folder of
    // the chosen language and Hebrew lays the interface out right to left.
    static void exchangeLocalizationMethods();
    static bool isInstalled();
    // The language folder of the chosen language: the full name ("pt-BR") when the bundle has
    // it, else the two-letter one, else "Base".
    static QString localizationFolder();
    // Right to left exactly for Hebrew.
    static Qt::LayoutDirection userInterfaceLayoutDirection();
    // Applies the new language's layout direction once the redirection is installed.
    static void languageChanged();
};
