#include "Screens/L102Language.h"

#include "Screens/L102Localizer.h"
#include "platform/Platform.h"

namespace {

const QString appleLanguages = QStringLiteral("AppleLanguages");

}  // namespace

const QStringList& L102Language::supportedLanguages() {
    static const QStringList languages{"da", "en", "es", "fr", "he", "it", "pt"};
    return languages;
}

QString L102Language::currentLanguage() {
    auto& defaults = platform::preferences().standard();
    const auto stored = defaults.value(appleLanguages);
    if (stored.typeId() == QMetaType::QString) {
        defaults.remove(appleLanguages);
        return "en";
    }
    const auto code = currentLanguageFull().left(2);
    return supportedLanguages().contains(code) ? code : "en";
}

QString L102Language::currentLanguageFull() {
    const auto stored = platform::preferences().standard().value(appleLanguages);
    if (stored.typeId() == QMetaType::QString) return {};
    const auto list = stored.toStringList();
    return list.isEmpty() ? QString() : list.first();
}

void L102Language::setLanguage(const QString& code) {
    auto& defaults = platform::preferences().standard();
    defaults.setValue(appleLanguages, QStringList{code, currentLanguage()});
    defaults.synchronize();
    L102Localizer::languageChanged();
}
