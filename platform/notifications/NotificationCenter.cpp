#include "platform/notifications/NotificationCenter.h"

#include <algorithm>

namespace platform {

ObserverToken NotificationCenter::addObserver(std::string name, Handler handler,
                                              const void* object) {
    std::erase_if(observers_, [](const auto& o) { return !*o->registered; });
    auto registered = std::make_shared<bool>(true);
    observers_.push_back(std::make_shared<Observer>(
        Observer{std::move(name), object, std::move(handler), registered}));
    return ObserverToken(registered);
}

void NotificationCenter::post(const std::string& name, const void* object, QVariantMap userInfo) {
    const Notification notification{name, object, std::move(userInfo)};
    // A handler may add or remove observers; work on a snapshot and skip the removed ones.
    const auto snapshot = observers_;
    for (const auto& observer : snapshot) {
        if (!*observer->registered || observer->name != name) continue;
        if (observer->object && observer->object != object) continue;
        observer->handler(notification);
    }
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    return std::count_if(observers_.begin(), observers_.end(),
                         [&](const auto& o) { return *o->registered && o->name == name; });
}

}  // namespace platform
