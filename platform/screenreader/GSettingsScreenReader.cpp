// First: Qt's `signals` macro would break GLib's headers.
#include <gio/gio.h>

#include "platform/screenreader/GSettingsScreenReader.h"

#include "platform/process/RunningProcesses.h"

namespace platform {
namespace {

constexpr const char* schema = "org.gnome.desktop.a11y.applications";
constexpr const char* key = "screen-reader-enabled";
const QString kReader = QStringLiteral("orca");

}  // namespace

GSettingsScreenReader::GSettingsScreenReader(ProcessLauncher& launcher) : launcher_(launcher) {
    // g_settings_new aborts the process for a schema that is not installed: look it up first.
    auto* source = g_settings_schema_source_get_default();
    if (!source) return;
    GSettingsSchema* found = g_settings_schema_source_lookup(source, schema, TRUE);
    if (!found) return;
    if (g_settings_schema_has_key(found, key)) settings_ = g_settings_new(schema);
    g_settings_schema_unref(found);
}

GSettingsScreenReader::~GSettingsScreenReader() {
    if (settings_) g_object_unref(settings_);
}

bool GSettingsScreenReader::setEnabled(bool enabled) {
    if (!enabled) launched_.reset();
    if (!settings_) return false;
    const bool written = g_settings_set_boolean(settings_, key, enabled);
    g_settings_sync();
    return written;
}

std::optional<bool> GSettingsScreenReader::isEnabled() const {
    if (!settings_) return std::nullopt;
    return g_settings_get_boolean(settings_, key) != FALSE;
}

bool GSettingsScreenReader::isRunning() const {
    return userRunsProcessNamed(kReader);
}

bool GSettingsScreenReader::launch(std::function<void()> ended) {
    if (!launcher_.isInstalled(kReader)) return false;
    launched_ = launcher_.start(kReader, {}, [this, ended = std::move(ended)](auto) {
        const auto report = ended;
        launched_.reset();
        if (report) report();
    });
    return true;
}

bool GSettingsScreenReader::openPreferences() {
    if (!launcher_.isInstalled(kReader)) return false;
    // One preferences window: asked again while it is open, it stays as it is.
    if (preferences_) return true;
    preferences_ =
        launcher_.start(kReader, {QStringLiteral("-s")}, [this](auto) { preferences_.reset(); });
    return true;
}

}  // namespace platform
