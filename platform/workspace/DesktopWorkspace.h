#pragma once

#include "platform/workspace/Workspace.h"

namespace platform {

class DesktopWorkspace final : public Workspace {
  public:
    bool openURL(const QUrl& url) override;
};

}  // namespace platform
