#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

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
    // What the session sets in the environment: each variable's value, or none where unset.
    const std::map<std::string, std::optional<std::string>>& variables() const {
        return variables_;
    }
    // Puts the environment back as it was before the session, which lives on.
    void leaveEnvironment() { environment_.restore(); }

  private:
    void set(const std::string& name, std::optional<std::string> value);

    std::filesystem::path root_;
    ScopedEnvironment environment_;
    std::map<std::string, std::optional<std::string>> variables_;
    std::unique_ptr<ChildProcess> bus_;
};

// libatspi binds its client, once a process, to the first accessibility bus it reaches, and
// cannot be started again: the tests that run it in this process share one session with its
// accessibility switched on, made at their first use and ended with the process. While an object
// lives, this process's environment points at that session.
class SharedAccessibilitySession {
  public:
    SharedAccessibilitySession();
    SharedAccessibilitySession(const SharedAccessibilitySession&) = delete;
    SharedAccessibilitySession& operator=(const SharedAccessibilitySession&) = delete;

  private:
    ScopedEnvironment environment_;
};

}  // namespace desktop
