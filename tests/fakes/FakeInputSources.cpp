#include "tests/fakes/FakeInputSources.h"

namespace fakes {

bool FakeInputSources::isInstalled(const QString& identifier) const {
    return installed.contains(identifier);
}

bool FakeInputSources::isEnabled(const QString& identifier) const {
    return enabled.contains(identifier);
}

bool FakeInputSources::enable(const QString& identifier, EnableFinished finished) {
    enableRequests << identifier;
    if (refusesEnable || !installed.contains(identifier)) return false;
    pendingEnables.emplace_back(identifier, std::move(finished));
    if (enablesAtOnce) finishEnables(true);
    return true;
}

void FakeInputSources::finishEnables(bool succeeded) {
    for (auto& [identifier, finished] : std::exchange(pendingEnables, {})) {
        if (succeeded && !enabled.contains(identifier)) enabled << identifier;
        if (finished) finished(succeeded);
    }
}

bool FakeInputSources::select(const QString& identifier) {
    selectRequests << identifier;
    if (!enabled.contains(identifier)) return false;
    selected = identifier;
    return true;
}

QString FakeInputSources::characterForKeyCode(int keyCode) const {
    return characters.value(keyCode);
}

}  // namespace fakes
