#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/scheduler/Scheduler.h"

// A timer that fires its observers once, a set number of times or without end, on the main
// queue, and reports every change of its state.
class Repeater : public std::enable_shared_from_this<Repeater> {
  public:
    enum class State : std::uint8_t { paused = 0, running = 1, executing = 2, finished = 3 };

    struct Interval {
        enum class Unit { nanoseconds, microseconds, milliseconds, minutes, seconds, hours, days };
        Unit unit;
        double amount;
        static Interval nanoseconds(std::int64_t n) { return {Unit::nanoseconds, double(n)}; }
        static Interval microseconds(std::int64_t n) { return {Unit::microseconds, double(n)}; }
        static Interval milliseconds(std::int64_t n) { return {Unit::milliseconds, double(n)}; }
        static Interval minutes(std::int64_t n) { return {Unit::minutes, double(n)}; }
        static Interval seconds(double s) { return {Unit::seconds, s}; }
        static Interval hours(std::int64_t n) { return {Unit::hours, double(n)}; }
        static Interval days(std::int64_t n) { return {Unit::days, double(n)}; }
        // Saturates instead of overflowing; a non-finite or negative amount is no time at all.
        platform::Duration duration() const;
    };

    struct Mode {
        enum class Kind { finite, infinite, once };
        Kind kind;
        int count = 0;
        static Mode finite(int n) { return {Kind::finite, n}; }
        static Mode infinite() { return {Kind::infinite}; }
        static Mode once() { return {Kind::once}; }
    };

    using Observer = std::function<void(Repeater&)>;
    using ObserverToken = std::uint64_t;

    // Built paused; nothing fires until `start`. No scheduler: the program's main queue.
    static std::shared_ptr<Repeater> create(Interval interval, Mode mode,
                                            platform::Duration tolerance = {},
                                            platform::Scheduler* scheduler = nullptr,
                                            Observer observer = {});
    static std::shared_ptr<Repeater> oneShot(Interval interval, platform::Duration tolerance,
                                             platform::Scheduler* scheduler, Observer observer);
    static std::shared_ptr<Repeater> repeating(Interval interval, std::optional<int> count,
                                               platform::Duration tolerance,
                                               platform::Scheduler* scheduler, Observer observer);
    ~Repeater();

    bool start();
    bool pause();
    void reset(std::optional<Interval> interval, bool restart);
    void fire(bool andPause);

    ObserverToken addObserver(Observer observer);
    void removeObserver(ObserverToken token);
    void removeAllObservers(bool thenStop);

    State state() const { return state_; }
    bool isRunning() const { return state_ == State::running || state_ == State::executing; }
    const Mode& mode() const { return mode_; }
    std::optional<int> remainingIterations() const { return remainingIterations_; }
    static QString description(State state);

    std::function<void(Repeater&, State)> onStateChanged;

  private:
    Repeater(Interval interval, Mode mode, platform::Duration tolerance,
             platform::Scheduler& scheduler);
    void setState(State state);
    void makeTimer();
    void disposeTimer();
    bool transition(State from, State to);
    void timerFired();
    // Suspension is a state, not a count: suspending twice and resuming once runs the timer.
    void suspendTimer();
    void resumeTimer();
    void armAtDeadline();

    State state_ = State::paused;
    std::map<ObserverToken, Observer> observers_;
    ObserverToken nextObserverID_ = 0;
    Mode mode_;
    std::optional<int> remainingIterations_;
    Interval interval_;
    platform::Duration tolerance_;
    platform::Scheduler& scheduler_;
    platform::TimerHandle timer_;
    bool suspended_ = true;
    platform::TimePoint deadline_{};
};
