#pragma once

#include <memory>

#include "platform/process/ProcessLauncher.h"
#include "platform/screenreader/ScreenReader.h"

typedef struct _GSettings GSettings;

namespace platform {

// The desktop's "screen reader enabled" setting (org.gnome.desktop.a11y.applications), which
// GNOME and the screen reader itself follow; where no session follows it, Orca is started and
// ended by the program itself.
class GSettingsScreenReader final : public ScreenReader {
  public:
    explicit GSettingsScreenReader(ProcessLauncher& launcher = ProcessLauncher::desktop());
    ~GSettingsScreenReader() override;
    bool setEnabled(bool enabled) override;
    std::optional<bool> isEnabled() const override;
    bool isRunning() const override;
    bool launch(std::function<void()> ended) override;
    bool openPreferences() override;

  private:
    GSettings* settings_ = nullptr;
    ProcessLauncher& launcher_;
    std::unique_ptr<RunningProcess> launched_;
    std::unique_ptr<RunningProcess> preferences_;
};

}  // namespace platform
