#include "Screens/LanguageDefaults.h"

#include <QLocale>

#include <iostream>
#include <map>
#include <optional>

#include "Screens/CommonFunctions.h"
#include "Screens/L102Language.h"
#include "platform/Platform.h"

namespace {

struct LanguageRow {
    int languageBtnTag;
    std::optional<int> layoutBtnTag;
    const char* dictationLocale;  // null: none written
};

const std::map<QString, LanguageRow>& languageTable() {
    static const std::map<QString, LanguageRow> table{
        {"en", {101, 102, "en-US"}},          {"fr", {103, 104, "fr-FR"}},
        {"es", {102, std::nullopt, "es-ES"}}, {"he", {104, std::nullopt, nullptr}},
        {"da", {100, 100, nullptr}},          {"it", {105, std::nullopt, "it-IT"}},
        {"pt", {106, 103, "pt-BR"}},
    };
    return table;
}

}  // namespace

QString systemLocaleLanguage() {
    auto* global = platform::preferences().suite(platform::Preferences::globalDomain);
    QString locale = global ? global->value("AppleLocale").toString() : QString();
    if (locale.isEmpty()) locale = QLocale::system().name();
    std::cout << locale.toStdString() << std::endl;
    const auto parts = locale.split('_', Qt::SkipEmptyParts);
    if (parts.isEmpty()) return {};
    std::cout << parts.first().toStdString() << std::endl;
    return parts.first();
}

bool applyLanguageDefaults(const QString& languagePart) {
    const auto row = languageTable().find(languagePart);
    if (row == languageTable().end()) return false;
    L102Language::setLanguage(languagePart);
    auto& hub = sharedCommonFunctions();
    if (hub.generalKBModel) hub.generalKBModel->languageBtnTag = row->second.languageBtnTag;
    if (hub.settingsKBModal && row->second.layoutBtnTag)
        hub.settingsKBModal->layoutBtnTag = *row->second.layoutBtnTag;
    platform::settingsStore().save();
    if (const char* locale = row->second.dictationLocale) writeDictationLocale(locale);
    return true;
}

void writeDictationLocale(const QString& locale) {
    const auto write = [&](const QString& suite, const QString& key) {
        if (auto* domain = platform::preferences().suite(suite)) {
            domain->setValue(key, locale);
            domain->synchronize();
        }
    };
    write("com.apple.speech.recognition.AppleSpeechRecognition.prefs",
          "DictationIMLocaleIdentifier");
    write("com.apple.assistant", "Session Language");
}
