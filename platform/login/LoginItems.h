#pragma once

namespace platform {

// The user's login items: the programs the desktop session starts at login.
class LoginItems {
  public:
    virtual ~LoginItems() = default;

    // Whether a login item starts this program.
    virtual bool contains() const = 0;
    // Makes the session start this program at login; false when the item could not be written.
    virtual bool add() = 0;
    // Removes every login item that starts this program; false when one could not be removed.
    virtual bool remove() = 0;
};

}  // namespace platform
