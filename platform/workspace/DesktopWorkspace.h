#pragma once

#include <map>
#include <memory>

#include "platform/process/ProcessLauncher.h"
#include "platform/workspace/Workspace.h"

namespace platform {

// Addresses and local pages open through the desktop's opener, xdg-open, which picks the user's browser and
// exits with a failure when there is none.
class DesktopWorkspace final : public Workspace {
  public:
    explicit DesktopWorkspace(ProcessLauncher& launcher = ProcessLauncher::desktop())
        : launcher_(launcher) {}
    bool openURL(const QUrl& url, Opened opened) override;

  private:
    ProcessLauncher& launcher_;
    // The openers still running, by the number of their request.
    std::map<int, std::unique_ptr<RunningProcess>> openers_;
    int requests_ = 0;
};

}  // namespace platform
