#include "Screens/Timers/Debouncer.h"

#include <iostream>

Debouncer::Debouncer(Repeater::Interval delay, std::function<void()> callback,
                     platform::Scheduler* scheduler)
    : callback(std::move(callback)), delay_(delay), scheduler_(scheduler) {}

void Debouncer::call(std::optional<Repeater::Interval> newDelay) {
    if (newDelay) delay_ = *newDelay;
    if (timer_) {
        timer_->reset(delay_, true);
        return;
    }
    timer_ = Repeater::create(delay_, Repeater::Mode::once(), {}, scheduler_, [this](Repeater&) {
        if (callback)
            callback();
        else
            std::cerr << "Debouncer fired but callback not set.\n";
    });
    timer_->start();
}
