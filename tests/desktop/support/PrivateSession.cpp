#include "tests/desktop/support/PrivateSession.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace desktop {

namespace {

constexpr auto kBusTimeout = std::chrono::seconds(5);

std::filesystem::path makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvane-session-XXXXXX");
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

}  // namespace

PrivateSession::PrivateSession() : root_(makeTemporaryFolder()) {
    const std::pair<const char*, const char*> folders[] = {
        {"HOME", "home"},          {"XDG_RUNTIME_DIR", "run"},  {"XDG_CONFIG_HOME", "config"},
        {"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", "cache"},
    };
    for (const auto& [variable, folder] : folders) {
        std::filesystem::create_directory(root_ / folder);
        set(variable, root_ / folder);
    }
    std::filesystem::permissions(root_ / "run", std::filesystem::perms::owner_all);
    // Settings of GLib programs stay in memory instead of the user's dconf database.
    set("GSETTINGS_BACKEND", "memory");
    for (const char* inherited : {"AT_SPI_BUS_ADDRESS", "NO_AT_BRIDGE", "DBUS_SESSION_BUS_ADDRESS"})
        set(inherited, std::nullopt);
    bus_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--print-address=1"},
        ChildProcess::Output::Pipe);
    const std::string address = bus_->readLine(kBusTimeout);
    if (address.empty()) throw std::runtime_error("no private session bus");
    set("DBUS_SESSION_BUS_ADDRESS", address);
}

void PrivateSession::set(const std::string& name, std::optional<std::string> value) {
    if (value)
        environment_.set(name, *value);
    else
        environment_.unset(name);
    variables_[name] = std::move(value);
}

PrivateSession::~PrivateSession() {
    bus_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

bool PrivateSession::enableAccessibility() {
    ChildProcess call({"gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path",
                       "/org/a11y/bus", "--method", "org.freedesktop.DBus.Properties.Set",
                       "org.a11y.Status", "IsEnabled", "<true>"});
    return call.wait(kBusTimeout) == 0;
}

SharedAccessibilitySession::SharedAccessibilitySession() {
    static const std::unique_ptr<PrivateSession> shared = [] {
        auto session = std::make_unique<PrivateSession>();
        if (!session->enableAccessibility())
            throw std::runtime_error("no accessibility bus in the shared session");
        session->leaveEnvironment();
        return session;
    }();
    for (const auto& [name, value] : shared->variables()) {
        if (value)
            environment_.set(name, *value);
        else
            environment_.unset(name);
    }
}

}  // namespace desktop
