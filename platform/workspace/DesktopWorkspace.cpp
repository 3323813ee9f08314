#include "platform/workspace/DesktopWorkspace.h"

#include <QDesktopServices>

namespace platform {

bool DesktopWorkspace::openURL(const QUrl& url) {
    // Only web addresses: nothing the program opens should start a local program.
    if (!url.isValid() || url.scheme() != "https") return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace platform
