#include "platform/x11/OwnXWindows.h"

#include <unordered_set>

namespace platform::own_x_windows {
namespace {

std::unordered_set<unsigned long>& windows() {
    static std::unordered_set<unsigned long> all;
    return all;
}

}  // namespace

void add(unsigned long window) {
    windows().insert(window);
}

void remove(unsigned long window) {
    windows().erase(window);
}

bool contains(unsigned long window) {
    return windows().contains(window);
}

}  // namespace platform::own_x_windows
