#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace desktop {

// A private Xvfb (1280x800x24 unless told a size, no TCP, no reset between clients) on a display
// number the server picks itself. While it lives, DISPLAY names it for this process; the previous
// value comes back when it stops. Throws std::runtime_error when the server cannot start.
class XvfbServer {
  public:
    // `size` as Xvfb takes it: "WxH". A `dpi` is set as the desktop's Xft.dpi resource, as
    // xrdb does, before any client connects: Qt 6 takes 192 for a device pixel ratio of 2.
    explicit XvfbServer(const std::string& size = "1280x800", std::optional<int> dpi = {});
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N"
    const std::string& displayName() const { return displayName_; }
    pid_t pid() const { return pid_; }

  private:
    void stop();

    pid_t pid_ = -1;
    std::string displayName_;
    std::optional<std::string> previousDisplay_;
};

}  // namespace desktop
