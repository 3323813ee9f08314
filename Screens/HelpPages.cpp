#include "Screens/HelpPages.h"

#include <QDir>

#include <optional>

#include "Screens/CommonFunctions.h"
#include "Screens/HelpWindow.h"
#include "Screens/L102Language.h"
#include "Screens/LocalizedString.h"
#include "Screens/voice/VoiceCommandPhrases.h"
#include "model/GeneralModel.h"
#include "platform/Platform.h"
#include "platform/bundle/Bundle.h"
#include "platform/workspace/Workspace.h"

namespace {

// The page on the user's help site; absent while no site is set. The path may carry a query
// ("...showCommands.php?lang=en-US").
std::optional<QUrl> sitePage(const QString& path) {
    const auto stored = platform::preferences().standard().value("makersSite").toString();
    if (stored.isEmpty()) return std::nullopt;
    QUrl site(stored);
    if (!site.isValid() || site.scheme() != "https" || site.host().isEmpty()) return QUrl();
    const QUrl page(path);
    site.setPath(page.path());
    site.setQuery(page.query());
    return site;
}

// The program's own page of that name, or its English one.
QUrl ownPage(const QString& prefix, const QString& language) {
    const auto& bundle = platform::Bundle::main();
    QString path = bundle.helpPage(prefix + "." + language + ".html");
    if (path.isEmpty()) path = bundle.helpPage(prefix + ".en.html");
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

int languageTagOfSettings() {
    const auto& settings = sharedCommonFunctions().generalKBModel;
    return settings ? int(settings->languageBtnTag) : 0;
}

// The site's locale of a language tag: the languages the site has, English for the others.
const char* siteLocale(int tag) {
    switch (tag) {
        case 102:
            return "es-ES";
        case 103:
            return "fr-FR";
        case 105:
            return "it-IT";
        case 106:
            return "pt-BR";
        default:
            return "en-US";
    }
}

void tellHelp(const QString& message) {
    sharedCommonFunctions().showAlert(localizedString("Help"), message, false,
                                      informationAlertType);
}

}  // namespace

QUrl userGuideURL() {
    if (auto site = sitePage("/new-user-guide/VOZoduvov/Guide/en/")) return *site;
    return ownPage("user-guide", L102Language::currentLanguage());
}

QUrl voiceCommandsPageURL() {
    const int tag = languageTagOfSettings();
    if (auto site =
            sitePage(QString("/new-user-guide/VOZoduvov/VoiceCommands/showCommands.php?lang=") +
                     siteLocale(tag)))
        return *site;
    return ownPage("voice-commands", voicePhraseLanguage(tag));
}

bool openHelpPage(HelpPage which) {
    const bool guide = which == HelpPage::userGuide;
    const QUrl page = guide ? userGuideURL() : voiceCommandsPageURL();
    if (!page.isValid()) {
        const auto site = platform::preferences().standard().value("makersSite").toString();
        tellHelp(site.isEmpty() ? localizedString("The help pages are missing from %1.")
                                      .arg(leftToRight(QDir::cleanPath(
                                          platform::Bundle::main().rootPath() + "/../help")))
                                : localizedString("The help site %1 is not an https address.")
                                      .arg(leftToRight(site)));
        return false;
    }
    const auto notOpened = [page, guide] {
        if (page.isLocalFile()) return showHelpWindow(page);
        const auto address = leftToRight(page.toString());
        tellHelp(
            guide ? localizedString("No web browser could open the user guide at %1.").arg(address)
                  : localizedString("No web browser could open the list of voice commands at %1.")
                        .arg(address));
    };
    const bool accepted = platform::workspace().openURL(page, [notOpened](bool opened) {
        if (!opened) notOpened();
    });
    if (!accepted) notOpened();
    return accepted;
}
