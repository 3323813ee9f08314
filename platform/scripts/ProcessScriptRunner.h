#pragma once

#include <QStringList>

#include "platform/bundle/Bundle.h"
#include "platform/scripts/ScriptRunner.h"

namespace platform {

// Each script is an executable of the same name in the bundle's "scripts" folder, started as its
// own process with no shell and no argument.
class ProcessScriptRunner final : public ScriptRunner {
  public:
    explicit ProcessScriptRunner(const Bundle& bundle = Bundle::main()) : bundle_(bundle) {}

    bool runScriptResource(const QString& name, Finished finished = {}) override;

    // The only names that run.
    static const QStringList& scriptNames();

  private:
    const Bundle& bundle_;
};

}  // namespace platform
