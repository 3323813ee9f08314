#include "Screens/Timers/Repeater.h"

#include <cmath>
#include <limits>

#include "platform/Platform.h"

platform::Duration Repeater::Interval::duration() const {
    using U = Unit;
    double nanosecondsPerUnit = 1;
    switch (unit) {
        case U::nanoseconds:
            nanosecondsPerUnit = 1;
            break;
        case U::microseconds:
            nanosecondsPerUnit = 1e3;
            break;
        case U::milliseconds:
            nanosecondsPerUnit = 1e6;
            break;
        case U::minutes:
            nanosecondsPerUnit = 60e9;
            break;
        case U::hours:
            nanosecondsPerUnit = 3600e9;
            break;
        case U::days:
            nanosecondsPerUnit = 86400e9;
            break;
        case U::seconds: {
            // Whole milliseconds, as the interval is defined.
            if (!std::isfinite(amount) || amount <= 0) return {};
            const double ms = std::trunc(amount * 1000);
            return platform::Duration(ms >= 9.2e12 ? std::numeric_limits<std::int64_t>::max()
                                                   : std::int64_t(ms * 1e6));
        }
    }
    const double total = amount * nanosecondsPerUnit;
    if (!std::isfinite(total) || total <= 0) return {};
    return platform::Duration(total >= 9.2e18 ? std::numeric_limits<std::int64_t>::max()
                                              : std::int64_t(total));
}

Repeater::Repeater(Interval interval, Mode mode, platform::Duration tolerance,
                   platform::Scheduler& scheduler)
    : mode_(mode), interval_(interval), tolerance_(tolerance), scheduler_(scheduler) {
    if (mode_.kind == Mode::Kind::finite) remainingIterations_ = mode_.count;
    makeTimer();
}

std::shared_ptr<Repeater> Repeater::create(Interval interval, Mode mode,
                                           platform::Duration tolerance,
                                           platform::Scheduler* scheduler, Observer observer) {
    std::shared_ptr<Repeater> repeater(
        new Repeater(interval, mode, tolerance, scheduler ? *scheduler : platform::scheduler()));
    if (observer) repeater->addObserver(std::move(observer));
    return repeater;
}

std::shared_ptr<Repeater> Repeater::oneShot(Interval interval, platform::Duration tolerance,
                                            platform::Scheduler* scheduler, Observer observer) {
    auto repeater = create(interval, Mode::once(), tolerance, scheduler, std::move(observer));
    repeater->start();
    return repeater;
}

std::shared_ptr<Repeater> Repeater::repeating(Interval interval, std::optional<int> count,
                                              platform::Duration tolerance,
                                              platform::Scheduler* scheduler, Observer observer) {
    auto mode = count ? Mode::finite(*count) : Mode::infinite();
    auto repeater = create(interval, mode, tolerance, scheduler, std::move(observer));
    repeater->start();
    return repeater;
}

Repeater::~Repeater() {
    observers_.clear();
    disposeTimer();
}

void Repeater::setState(State state) {
    state_ = state;
    if (onStateChanged) onStateChanged(*this, state);
}

void Repeater::makeTimer() {
    suspended_ = true;
    deadline_ = scheduler_.now() + interval_.duration();
}

void Repeater::disposeTimer() {
    timer_.cancel();
    suspended_ = true;
}

void Repeater::suspendTimer() {
    suspended_ = true;
    timer_.cancel();
}

void Repeater::resumeTimer() {
    if (!suspended_) return;
    suspended_ = false;
    armAtDeadline();
}

void Repeater::armAtDeadline() {
    std::weak_ptr<Repeater> weak = weak_from_this();
    timer_ = scheduler_.schedule(deadline_ - scheduler_.now(), [weak] {
        auto self = weak.lock();
        if (!self) return;
        if (self->mode_.kind != Mode::Kind::once) {
            // Ticks that were missed while the main queue was busy are coalesced.
            const auto step =
                std::max(self->interval_.duration(), platform::Scheduler::minimumInterval);
            const auto now = self->scheduler_.now();
            while (self->deadline_ <= now) self->deadline_ += step;
            self->armAtDeadline();
        }
        self->timerFired();
    });
}

bool Repeater::transition(State from, State to) {
    if (state_ != from) return false;
    suspendTimer();
    setState(to);
    return true;
}

bool Repeater::start() {
    if (isRunning()) return false;
    if (state_ == State::finished) {
        reset(std::nullopt, true);
        return true;
    }
    setState(State::running);
    resumeTimer();
    return true;
}

bool Repeater::pause() {
    if (!isRunning()) return false;
    return transition(state_, State::paused);
}

void Repeater::reset(std::optional<Interval> interval, bool restart) {
    if (isRunning()) transition(state_, State::paused);
    if (mode_.kind == Mode::Kind::finite) remainingIterations_ = mode_.count;
    if (interval) interval_ = *interval;
    disposeTimer();
    makeTimer();
    setState(State::paused);
    if (restart) {
        resumeTimer();
        setState(State::running);
    }
}

void Repeater::fire(bool andPause) {
    auto keepAlive = shared_from_this();
    timerFired();
    if (andPause && isRunning()) transition(state_, State::paused);
}

void Repeater::timerFired() {
    setState(State::executing);
    if (mode_.kind == Mode::Kind::finite && remainingIterations_) --*remainingIterations_;
    const auto observers = observers_;  // an observer may add or remove observers
    for (const auto& [token, observer] : observers) observer(*this);
    const bool lastTick = mode_.kind == Mode::Kind::once ||
                          (mode_.kind == Mode::Kind::finite && remainingIterations_ == 0);
    if (lastTick) transition(State::executing, State::finished);
}

Repeater::ObserverToken Repeater::addObserver(Observer observer) {
    const ObserverToken token = nextObserverID_ + 1;  // wraps to 0 after the largest value
    nextObserverID_ = token;
    observers_[token] = std::move(observer);
    return token;
}

void Repeater::removeObserver(ObserverToken token) {
    observers_.erase(token);
}

void Repeater::removeAllObservers(bool thenStop) {
    observers_.clear();
    if (thenStop && isRunning()) transition(state_, State::paused);
}

QString Repeater::description(State state) {
    switch (state) {
        case State::paused:
            return "idle/paused";
        case State::running:
            return "running";
        case State::executing:
            return "executing";
        case State::finished:
            return "finished";
    }
    return {};
}
