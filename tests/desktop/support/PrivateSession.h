#pragma once

#include <filesystem>
#include <memory>

#include "tests/desktop/support/ChildProcess.h"
#include "tests/desktop/support/ScopedEnvironment.h"

namespace desktop {

// A desktop session of this test only: a fresh temporary home with its own runtime, config,
// data and cache folders, and a session bus of its own. While it lives, this process's
// environment (and so every program the test starts) points there. Throws std::runtime_error
// when the bus cannot start.
class PrivateSession {
  public:
    PrivateSession();
    ~PrivateSession();
    PrivateSession(const PrivateSession&) = delete;
    PrivateSession& operator=(const PrivateSession&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path dataHome() const { return root_ / "data"; }
    std::filesystem::path configHome() const { return root_ / "config"; }
    // Switches the session's accessibility on (org.a11y.Status IsEnabled), as a desktop's
    // accessibility setting does; starts the accessibility bus. Whether the bus accepted it.
    bool enableAccessibility();

  private:
    std::filesystem::path root_;
    ScopedEnvironment environment_;
    std::unique_ptr<ChildProcess> bus_;
};

}  // namespace desktop
