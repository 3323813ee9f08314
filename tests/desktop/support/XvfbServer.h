#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace desktop {

// A private Xvfb (1280x800x24, no TCP, no reset between clients) on a display number the server
// picks itself. While it lives, DISPLAY names it for this process; the previous value comes back
// when it stops. Throws std::runtime_error when the server cannot start.
class XvfbServer {
  public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N"
    const std::string& displayName() const { return displayName_; }

  private:
    void stop();

    pid_t pid_ = -1;
    std::string displayName_;
    std::optional<std::string> previousDisplay_;
};

}  // namespace desktop
