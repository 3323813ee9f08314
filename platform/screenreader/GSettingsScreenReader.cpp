#include "platform/screenreader/GSettingsScreenReader.h"

#include <gio/gio.h>

namespace platform {
namespace {

constexpr const char* schema = "org.gnome.desktop.a11y.applications";
constexpr const char* key = "screen-reader-enabled";

}  // namespace

GSettingsScreenReader::GSettingsScreenReader() {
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
    if (!settings_) return false;
    const bool written = g_settings_set_boolean(settings_, key, enabled);
    g_settings_sync();
    return written;
}

std::optional<bool> GSettingsScreenReader::isEnabled() const {
    if (!settings_) return std::nullopt;
    return g_settings_get_boolean(settings_, key) != FALSE;
}

}  // namespace platform
