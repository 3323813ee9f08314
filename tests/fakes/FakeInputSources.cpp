#include "tests/fakes/FakeInputSources.h"

namespace fakes {

bool FakeInputSources::isInstalled(const QString& identifier) const {
    return installed.contains(identifier);
}

bool FakeInputSources::isEnabled(const QString& identifier) const {
    return enabled.contains(identifier);
}

bool FakeInputSources::enable(const QString& identifier) {
    enableRequests << identifier;
    if (!installed.contains(identifier)) return false;
    if (!enabled.contains(identifier)) enabled << identifier;
    return true;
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
