#include "platform/input/PostedClick.h"

#include <chrono>
#include <utility>

#include "platform/Platform.h"
#include "platform/input/EventPoster.h"

namespace platform {
namespace {

constexpr Duration pollInterval = std::chrono::milliseconds(2);
constexpr Duration longestWait = std::chrono::seconds(1);

void waitForRelease(TimerHandle& pending, std::function<void()> then, TimePoint deadline) {
    if (!eventPoster().buttonHeld() || scheduler().now() >= deadline) return then();
    pending = scheduler().schedule(pollInterval, [&pending, then = std::move(then), deadline] {
        waitForRelease(pending, then, deadline);
    });
}

}  // namespace

void whenPostedClickArrives(TimerHandle& pending, std::function<void()> then) {
    waitForRelease(pending, std::move(then), scheduler().now() + longestWait);
}

}  // namespace platform
