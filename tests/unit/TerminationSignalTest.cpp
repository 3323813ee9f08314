#include <QCoreApplication>

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "platform/session/TerminationSignal.h"

namespace {

// Each in a process of its own, as the signal goes to the whole process: a main thread that takes
// the signal up quits as it decides; one that never gets back to its loop (a long read, say) is
// ended by the signal all the same.
TEST(TerminationSignalDeathTest, TheSignalEndsTheProcessWhetherOrNotTheMainThreadAnswers) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(
            {
                platform::TerminationSignal termination([] { std::_Exit(3); });
                std::raise(signal);
                QCoreApplication::exec();
            },
            ::testing::ExitedWithCode(3), "");
        EXPECT_EXIT(
            {
                platform::TerminationSignal termination([] { std::_Exit(3); });
                std::raise(signal);
                for (;;) ::pause();
            },
            ::testing::KilledBySignal(signal), "");
    }
}

}  // namespace
