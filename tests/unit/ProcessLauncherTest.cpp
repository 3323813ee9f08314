#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

#include "platform/process/QtProcessLauncher.h"
#include "tests/unit/ProcessEventsUntil.h"

namespace {

using Outcome = platform::ProcessLauncher::Outcome;

// A program that ends when asked, and one that ignores the request (as a screen reader busy with
// what was typed may): both end, the second by a kill, and each end is reported; at the
// program's own end, with no event loop to wait on, the same holds there and then.
TEST(ProcessLauncherTest, AProgramAskedToEndEndsAlsoWhenItIgnoresTheRequest) {
    struct Case {
        const char* name;
        const char* script;
        bool waitHere;
    };
    const Case cases[] = {
        {"ends when asked", ": >\"$0\"; exec sleep 30", false},
        {"ignores the request", "trap '' TERM; : >\"$0\"; while :; do sleep 1; done", false},
        {"ignores the request, at the end", "trap '' TERM; : >\"$0\"; while :; do sleep 1; done",
         true},
    };
    platform::QtProcessLauncher launcher;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString started = folder.filePath("started");
        std::optional<Outcome> outcome;
        auto running =
            launcher.start("sh", {"-c", c.script, started}, [&](Outcome o) { outcome = o; });
        // The shell runs its script past the trap: a request before it would end it at once.
        ASSERT_TRUE(processEventsUntil([&] { return QFile::exists(started); }));
        ASSERT_FALSE(outcome) << "ended before it was asked to";
        if (c.waitHere) {
            EXPECT_TRUE(running->endNow());
        } else {
            running->end();
            EXPECT_TRUE(processEventsUntil([&] { return outcome.has_value(); }));
        }
        EXPECT_EQ(outcome, Outcome::Failed);
    }
}

}  // namespace
