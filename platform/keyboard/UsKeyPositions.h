#pragma once

#include <map>
#include <optional>

namespace platform {

// The program's key codes name key positions on a US keyboard, the desktop numbers the same
// keys by its own key codes: the two meet in what each key types on the US layout of the
// desktop's keyboard data.
class UsKeyPositions {
  public:
    UsKeyPositions();

    // The program's key code of a desktop key; absent for keys the program has no code for.
    std::optional<int> keyCodeOf(unsigned desktopKeycode) const;
    std::optional<unsigned> desktopKeycodeOf(int keyCode) const;

  private:
    std::map<unsigned, int> keyCodes_;
    std::map<int, unsigned> desktopKeycodes_;
};

}  // namespace platform
