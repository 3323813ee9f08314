#pragma once

#include <QStringList>

#include <utility>

#include "platform/scripts/ScriptRunner.h"

namespace fakes {

// Records the scripts asked for; those named in `failing` report failure. A script that started
// ends when the test calls `finish`.
class FakeScriptRunner final : public platform::ScriptRunner {
  public:
    QStringList failing;
    QStringList ran;
    Finished running;

    bool runScriptResource(const QString& name, Finished finished = {}) override {
        ran << name;
        if (failing.contains(name)) return false;
        running = std::move(finished);
        return true;
    }
    void finish(bool succeeded) {
        if (auto finished = std::exchange(running, {})) finished(succeeded);
    }
};

}  // namespace fakes
