#include "platform/workspace/DesktopWorkspace.h"

#include <QFileInfo>

namespace platform {
namespace {

const QString kOpener = QStringLiteral("xdg-open");

// A web page on this machine, such as the program's help, which a browser shows.
bool isLocalPage(const QUrl& url) {
    if (!url.isLocalFile() || url.hasQuery()) return false;
    const QFileInfo file(url.toLocalFile());
    return file.isFile() && file.suffix() == "html";
}

}  // namespace

bool DesktopWorkspace::openURL(const QUrl& url, Opened opened) {
    // Only web addresses and pages: nothing the program opens should start a local program.
    if (!url.isValid() || (url.scheme() != "https" && !isLocalPage(url))) return false;
    const int request = ++requests_;
    openers_[request] = launcher_.start(
        kOpener, {url.toString(QUrl::FullyEncoded)},
        [this, request, opened = std::move(opened)](ProcessLauncher::Outcome outcome) {
            // Dropping the handle may drop this callback too.
            const auto report = opened;
            openers_.erase(request);
            if (report) report(outcome == ProcessLauncher::Outcome::Succeeded);
        });
    return true;
}

}  // namespace platform
