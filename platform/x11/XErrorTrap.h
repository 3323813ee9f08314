#pragma once

typedef struct _XDisplay Display;

namespace platform {

// Ignores the X errors of requests about windows that may vanish while we ask; Xlib's default
// handler would end the program.
class XErrorTrap {
  public:
    explicit XErrorTrap(::Display* display);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

  private:
    ::Display* display_;
    // Xlib's handler type, kept opaque so that this header brings in none of Xlib's macros.
    void (*previous_)() = nullptr;
};

}  // namespace platform
