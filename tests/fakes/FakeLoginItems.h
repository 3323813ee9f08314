#pragma once

#include "platform/login/LoginItems.h"

namespace fakes {

// Login items as one flag, with the calls counted.
class FakeLoginItems final : public platform::LoginItems {
  public:
    bool present = false;
    // What add() and remove() return; a failed call changes nothing.
    bool succeeds = true;
    int adds = 0;
    int removes = 0;

    bool contains() const override { return present; }
    bool add() override {
        ++adds;
        if (succeeds) present = true;
        return succeeds;
    }
    bool remove() override {
        ++removes;
        if (succeeds) present = false;
        return succeeds;
    }
};

}  // namespace fakes
