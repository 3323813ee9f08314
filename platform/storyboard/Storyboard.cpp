#include "platform/storyboard/Storyboard.h"

namespace platform {

Storyboard& Storyboard::named(const QString& name) {
    static std::map<QString, Storyboard> storyboards;
    return storyboards[name];
}

void Storyboard::registerScene(const QString& identifier, Factory factory) {
    scenes_[identifier] = std::move(factory);
}

QObject* Storyboard::instantiateController(const QString& identifier) const {
    const auto found = scenes_.find(identifier);
    return found == scenes_.end() ? nullptr : found->second();
}

}  // namespace platform
