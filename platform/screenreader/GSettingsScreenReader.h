#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <sys/types.h>

#include "platform/process/ProcessLauncher.h"
#include "platform/screenreader/ScreenReader.h"

typedef struct _GSettings GSettings;

namespace platform {

// The desktop's "screen reader enabled" setting (org.gnome.desktop.a11y.applications), which
// GNOME and the screen reader itself follow; where no session follows it, Orca is started and
// ended by the program itself, and so is the speech server Orca brought up for it. A reader
// asked to start while the one before still ends starts once that one has ended.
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
    void start();
    void launchedEnded();
    // Ends the speech servers that came up while the started reader ran.
    void endSpeechServers(bool waitHere);

    GSettings* settings_ = nullptr;
    ProcessLauncher& launcher_;
    std::unique_ptr<RunningProcess> launched_;
    std::function<void()> ended_;
    // The started reader was asked to end and has not yet.
    bool ending_ = false;
    // A launch asked for while the reader before was ending.
    bool startAfterEnd_ = false;
    // The program is ending: the reader's end is waited for there.
    bool closing_ = false;
    // The speech servers that ran as the reader was started.
    std::optional<std::vector<pid_t>> speechServersBefore_;
    std::unique_ptr<RunningProcess> preferences_;
};

}  // namespace platform
