#pragma once

#include <QUrl>

#include <functional>

namespace platform {

// The desktop's handlers for addresses.
class Workspace {
  public:
    // Tells how opening ended: false when nothing could open the address.
    using Opened = std::function<void(bool opened)>;

    virtual ~Workspace() = default;
    // Opens the https address or the local .html page in the default browser without waiting. False, and `opened` is never
    // called, when the address is not one the program opens; otherwise `opened` runs once the
    // desktop's opener has ended.
    virtual bool openURL(const QUrl& url, Opened opened) = 0;
};

}  // namespace platform
