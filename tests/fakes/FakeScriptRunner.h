#pragma once

#include <QStringList>

#include "platform/scripts/ScriptRunner.h"

namespace fakes {

// Records the scripts asked for; those named in `failing` report failure.
class FakeScriptRunner final : public platform::ScriptRunner {
  public:
    QStringList failing;
    QStringList ran;

    bool runScriptResource(const QString& name) override {
        ran << name;
        return !failing.contains(name);
    }
};

}  // namespace fakes
