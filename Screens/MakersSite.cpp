#include "Screens/MakersSite.h"

#include "platform/Platform.h"

namespace {

const QString defaultSite = QStringLiteral("https://corvane-accessibility.example");

}  // namespace

QUrl makersSiteURL(const QString& path) {
    const auto stored = platform::preferences().standard().value("makersSite").toString();
    QUrl site(stored.isEmpty() ? defaultSite : stored);
    if (!site.isValid() || site.scheme() != "https" || site.host().isEmpty()) return {};
    // The path may carry a query ("...showCommands.php?lang=en-US").
    const QUrl page(path);
    site.setPath(page.path());
    site.setQuery(page.query());
    return site;
}
