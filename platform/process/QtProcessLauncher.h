#pragma once

#include "platform/process/ProcessLauncher.h"

namespace platform {

// Processes through QProcess and its signals; their error output goes to ours.
class QtProcessLauncher final : public ProcessLauncher {
  public:
    bool isInstalled(const QString& program) const override;
    std::unique_ptr<RunningProcess> start(const QString& program, const QStringList& arguments,
                                          Finished finished) override;
};

}  // namespace platform
