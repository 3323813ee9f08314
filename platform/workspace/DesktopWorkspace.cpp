#include "platform/workspace/DesktopWorkspace.h"

namespace platform {
namespace {

const QString kOpener = QStringLiteral("xdg-open");

}  // namespace

bool DesktopWorkspace::openURL(const QUrl& url, Opened opened) {
    // Only web addresses: nothing the program opens should start a local program.
    if (!url.isValid() || url.scheme() != "https") return false;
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
