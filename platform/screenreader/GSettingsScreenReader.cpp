// First: Qt's `signals` macro would break GLib's headers.
#include <gio/gio.h>

#include "platform/screenreader/GSettingsScreenReader.h"

#include "platform/process/RunningProcesses.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

constexpr const char* schema = "org.gnome.desktop.a11y.applications";
constexpr const char* key = "screen-reader-enabled";
const QString kReader = QStringLiteral("orca");
// speech-dispatcher, as the kernel keeps its name: the speech server Orca starts where none runs.
const QString kSpeechServer = QStringLiteral("speech-dispatch");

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
    // The program ends: so do the reader it started and that reader's speech server.
    closing_ = true;
    if (const auto running = std::move(launched_)) running->endNow();
    endSpeechServers(true);
    if (settings_) g_object_unref(settings_);
}

bool GSettingsScreenReader::setEnabled(bool enabled) {
    if (!enabled) {
        startAfterEnd_ = false;
        if (launched_ && !ending_) {
            ending_ = true;
            launched_->end();
        }
    }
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
    // The reader being ended counts no more; one on another display reads nothing here.
    return userProcessesNamed(kReader, true).size() > (ending_ ? 1u : 0u);
}

bool GSettingsScreenReader::launch(std::function<void()> ended) {
    if (!launcher_.isInstalled(kReader)) return false;
    ended_ = std::move(ended);
    if (ending_)
        startAfterEnd_ = true;
    else
        start();
    return true;
}

void GSettingsScreenReader::start() {
    speechServersBefore_ = userProcessesNamed(kSpeechServer, true);
    launched_ = launcher_.start(kReader, {}, [this](auto) { launchedEnded(); });
}

void GSettingsScreenReader::launchedEnded() {
    if (closing_) return;
    launched_.reset();
    ending_ = false;
    endSpeechServers(false);
    if (std::exchange(startAfterEnd_, false)) {
        start();
        return;
    }
    if (const auto report = ended_) report();
}

void GSettingsScreenReader::endSpeechServers(bool waitHere) {
    if (!speechServersBefore_) return;
    const auto before = *std::exchange(speechServersBefore_, std::nullopt);
    std::vector<pid_t> broughtUp;
    for (const pid_t pid : userProcessesNamed(kSpeechServer, true))
        if (std::find(before.begin(), before.end(), pid) == before.end()) broughtUp.push_back(pid);
    endUserProcesses(broughtUp, kSpeechServer, RunningProcess::endGrace, waitHere);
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
