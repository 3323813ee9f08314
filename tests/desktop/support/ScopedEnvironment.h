#pragma once

#include <map>
#include <optional>
#include <string>

namespace desktop {

// Sets and unsets environment variables of this process; every one comes back as it was when
// the object goes.
class ScopedEnvironment {
  public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void set(const std::string& name, const std::string& value);
    void unset(const std::string& name);
    // Puts every variable back as it was now, as going would.
    void restore();

  private:
    void remember(const std::string& name);
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace desktop
