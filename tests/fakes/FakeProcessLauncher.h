#pragma once

#include <QSet>
#include <QStringList>

#include <memory>
#include <vector>

#include "platform/process/ProcessLauncher.h"

namespace fakes {

// Records every start; a run ends only when the test calls finish().
class FakeProcessLauncher final : public platform::ProcessLauncher {
  public:
    struct Run {
        QString program;
        QStringList arguments;
        Finished finished;
        // Cleared when the program's handle is dropped, which ends the program.
        std::shared_ptr<bool> running = std::make_shared<bool>(true);
        // Set when the program was asked to end; it ends when the test calls finish().
        std::shared_ptr<bool> endAsked = std::make_shared<bool>(false);
    };
    QSet<QString> installed;
    std::vector<Run> runs;

    bool isInstalled(const QString& program) const override { return installed.contains(program); }
    std::unique_ptr<platform::RunningProcess> start(const QString& program,
                                                    const QStringList& arguments,
                                                    Finished finished) override {
        runs.push_back({program, arguments, std::move(finished)});
        return std::make_unique<Handle>(runs.back().running, runs.back().endAsked);
    }
    // Ends run `index` with `outcome`, as the program would; a dropped run reports nothing.
    void finish(std::size_t index, Outcome outcome) {
        if (!*runs.at(index).running) return;
        *runs[index].running = false;
        const auto finished = runs[index].finished;
        finished(outcome);
    }

  private:
    struct Handle final : platform::RunningProcess {
        Handle(std::shared_ptr<bool> r, std::shared_ptr<bool> e)
            : running(std::move(r)), endAsked(std::move(e)) {}
        ~Handle() override { *running = false; }
        void end() override { *endAsked = true; }
        bool endNow() override {
            *endAsked = true;
            *running = false;
            return true;
        }
        std::shared_ptr<bool> running;
        std::shared_ptr<bool> endAsked;
    };
};

}  // namespace fakes
