#include <gtest/gtest.h>

#include "Screens/Timers/Debouncer.h"
#include "Screens/Timers/Repeater.h"
#include "Screens/Timers/Throttler.h"
#include "tests/fakes/VirtualScheduler.h"

namespace {

using State = Repeater::State;
using Interval = Repeater::Interval;

class TimerUtilitiesTest : public ::testing::Test {
  protected:
    std::shared_ptr<Repeater> make(Repeater::Mode mode, int intervalMs = 100) {
        auto repeater = Repeater::create(Interval::milliseconds(intervalMs), mode, {}, &clock,
                                         [this](Repeater&) { ++ticks; });
        repeater->onStateChanged = [this](Repeater&, State s) { states.push_back(s); };
        return repeater;
    }
    void ms(int n) { clock.advance(std::chrono::milliseconds(n)); }

    fakes::VirtualScheduler clock;
    int ticks = 0;
    std::vector<State> states;
};

TEST_F(TimerUtilitiesTest, ConstructedRepeaterWaitsForStartWhileFactoriesStartAtOnce) {
    auto idle = make(Repeater::Mode::infinite());
    ms(1000);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(idle->state(), State::paused);

    int shots = 0;
    auto once = Repeater::oneShot(Interval::seconds(0.25), {}, &clock, [&](Repeater&) { ++shots; });
    EXPECT_EQ(once->state(), State::running);
    ms(249);
    EXPECT_EQ(shots, 0);
    ms(1000);
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(once->state(), State::finished);
}

TEST_F(TimerUtilitiesTest, FiniteRepeaterTicksItsCountThenRestartsWithAFullCount) {
    auto repeater = make(Repeater::Mode::finite(3));
    ASSERT_TRUE(repeater->start());
    EXPECT_FALSE(repeater->start());
    ms(1000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(repeater->state(), State::finished);
    EXPECT_EQ(repeater->remainingIterations(), 0);
    states.clear();
    ASSERT_TRUE(repeater->start());
    EXPECT_EQ(states, (std::vector<State>{State::paused, State::running}));
    EXPECT_EQ(repeater->remainingIterations(), 3);
    ms(1000);
    EXPECT_EQ(ticks, 6);
}

TEST_F(TimerUtilitiesTest, InfiniteRepeaterStaysExecutingUntilPausedAndStartedAgain) {
    auto repeater = make(Repeater::Mode::infinite());
    repeater->start();
    ms(100);
    EXPECT_EQ(repeater->state(), State::executing);
    ms(50);
    EXPECT_EQ(repeater->state(), State::executing);
    EXPECT_TRUE(repeater->pause());
    EXPECT_FALSE(repeater->pause());
    ms(1000);
    EXPECT_EQ(ticks, 1);
    repeater->start();
    EXPECT_EQ(repeater->state(), State::running);
}

TEST_F(TimerUtilitiesTest, ResetWithoutRestartLeavesAFreshPausedTimer) {
    auto repeater = make(Repeater::Mode::infinite());
    repeater->start();
    ms(150);
    states.clear();
    repeater->reset(Interval::milliseconds(40), false);
    EXPECT_EQ(states, (std::vector<State>{State::paused, State::paused}));
    ms(30);
    EXPECT_EQ(ticks, 1);
    repeater->start();
    ms(10);  // the fresh timer's first deadline: 40 ms after the reset
    EXPECT_EQ(ticks, 2);
    ms(40);
    EXPECT_EQ(ticks, 3);
}

TEST_F(TimerUtilitiesTest, ManualFireOnAPausedRepeaterDoesNotStopItFromStartingLater) {
    auto repeater = make(Repeater::Mode::infinite());
    repeater->fire(false);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(repeater->state(), State::executing);
    EXPECT_TRUE(repeater->pause());
    EXPECT_TRUE(repeater->start());
    ms(300);
    EXPECT_EQ(ticks, 4);
    repeater->fire(true);
    EXPECT_EQ(repeater->state(), State::paused);
    ms(300);
    EXPECT_EQ(ticks, 5);
}

TEST_F(TimerUtilitiesTest, ObserverTokensStartAtOneAndKeepIncreasing) {
    auto repeater = make(Repeater::Mode::infinite());
    const auto second = repeater->addObserver([](Repeater&) {});
    EXPECT_EQ(second, 2u);
    repeater->removeObserver(second);
    EXPECT_EQ(repeater->addObserver([](Repeater&) {}), 3u);
    repeater->start();
    repeater->removeAllObservers(true);
    EXPECT_EQ(repeater->state(), State::paused);
    repeater->start();
    ms(500);
    EXPECT_EQ(ticks, 0);
}

TEST_F(TimerUtilitiesTest, DebouncerRunsOnceAfterTheLastCall) {
    int runs = 0;
    Debouncer debouncer(
        Interval::milliseconds(100), [&] { ++runs; }, &clock);
    for (int i = 0; i < 5; ++i) {
        debouncer.call();
        ms(10);
    }
    ms(89);  // 139 ms: the last call was at 40 ms
    EXPECT_EQ(runs, 0);
    ms(1);
    EXPECT_EQ(runs, 1);
    ms(1000);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimerUtilitiesTest, DebouncerGoneOrWithoutCallbackRunsNothing) {
    int runs = 0;
    {
        Debouncer debouncer(
            Interval::milliseconds(100), [&] { ++runs; }, &clock);
        debouncer.call();
    }
    ms(500);
    EXPECT_EQ(runs, 0);

    Debouncer cleared(
        Interval::milliseconds(100), [&] { ++runs; }, &clock);
    cleared.call();
    cleared.callback = nullptr;
    testing::internal::CaptureStderr();
    ms(500);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Debouncer fired but callback not set.\n");
    EXPECT_EQ(runs, 0);
}

struct ThrottleCase {
    const char* name;
    Throttler::Mode mode;
    bool immediate;
    std::vector<int> callsAtMs;
    std::vector<int> runsAtMs;
};

TEST_F(TimerUtilitiesTest, ThrottlerDeadlines) {
    const ThrottleCase cases[] = {
        {"fixed, immediate: second call waits for the interval",
         Throttler::Mode::fixed,
         true,
         {0, 10},
         {0, 100}},
        {"fixed: a second pending call keeps the first deadline",
         Throttler::Mode::fixed,
         false,
         {0, 50},
         {100}},
        {"fixed: calls after the interval run again",
         Throttler::Mode::fixed,
         false,
         {0, 250},
         {100, 350}},
        {"deferred: a pending call pushes the deadline",
         Throttler::Mode::deferred,
         false,
         {0, 50},
         {150}},
        {"deferred, immediate", Throttler::Mode::deferred, true, {0, 300}, {0, 300}},
    };
    for (const auto& c : cases) {
        fakes::VirtualScheduler local;
        std::vector<int> runs;
        const auto start = local.now();
        auto elapsed = [&] {
            return int(
                std::chrono::duration_cast<std::chrono::milliseconds>(local.now() - start).count());
        };
        Throttler throttler(Interval::milliseconds(100), &local, c.mode, c.immediate,
                            [&] { runs.push_back(elapsed()); });
        for (int at : c.callsAtMs) {
            local.advance(std::chrono::milliseconds(at - elapsed()));
            throttler.call();
            local.runDue();
        }
        local.advanceSeconds(1);
        EXPECT_EQ(runs, c.runsAtMs) << c.name;
    }
}

}  // namespace
