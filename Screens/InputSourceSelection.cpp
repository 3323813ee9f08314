#include "Screens/InputSourceSelection.h"

#include "platform/Platform.h"
#include "platform/keyboard/InputSources.h"

bool selectInputSource(const QString& identifier, bool select) {
    auto& sources = platform::inputSources();
    if (sources.isEnabled(identifier)) {
        if (select) sources.select(identifier);
        return true;
    }
    if (sources.isInstalled(identifier)) {
        if (select && sources.enable(identifier)) sources.select(identifier);
        return true;
    }
    return false;
}
