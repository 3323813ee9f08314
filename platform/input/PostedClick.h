#pragma once

#include <functional>

#include "platform/scheduler/Scheduler.h"

namespace platform {

// Runs `then` once a click just posted has reached the window under it: at once where the
// server holds no button, else as soon as it holds none, a second at most. `pending` holds the
// wait and stops it when it goes.
void whenPostedClickArrives(TimerHandle& pending, std::function<void()> then);

}  // namespace platform
