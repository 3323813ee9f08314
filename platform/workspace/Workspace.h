#pragma once

#include <QUrl>

namespace platform {

// The desktop's handlers for addresses.
class Workspace {
  public:
    virtual ~Workspace() = default;
    // Opens the address in the default browser; false when nothing could open it.
    virtual bool openURL(const QUrl& url) = 0;
};

}  // namespace platform
