#include "Screens/L102Localizer.h"

#include <QGuiApplication>

#include "Screens/L102Language.h"
#include "platform/bundle/Bundle.h"

namespace {

bool installed = false;

void applyLayoutDirection() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setLayoutDirection(L102Localizer::userInterfaceLayoutDirection());
}

}  // namespace

void L102Localizer::exchangeLocalizationMethods() {
    if (installed) return;
    installed = true;
    platform::Bundle::main().setLocalizationChooser(&L102Localizer::localizationFolder);
    applyLayoutDirection();
}

bool L102Localizer::isInstalled() {
    return installed;
}

QString L102Localizer::localizationFolder() {
    const auto available = platform::Bundle::main().localizations();
    for (const auto& name : {L102Language::currentLanguageFull(), L102Language::currentLanguage()})
        if (!name.isEmpty() && available.contains(name)) return name;
    return "Base";
}

Qt::LayoutDirection L102Localizer::userInterfaceLayoutDirection() {
    return L102Language::currentLanguage() == "he" ? Qt::RightToLeft : Qt::LeftToRight;
}

void L102Localizer::languageChanged() {
    if (installed) applyLayoutDirection();
}
