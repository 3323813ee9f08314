#include "Screens/InputSourceSelection.h"

#include <iostream>

#include "Screens/CommonFunctions.h"
#include "Screens/LocalizedString.h"
#include "platform/Platform.h"
#include "platform/keyboard/InputSources.h"

namespace {

// Type 3: OK opens the desktop's keyboard-layout settings.
constexpr int kKeyboardLayoutAlert = 3;

void selectOnceEnabled(const QString& identifier, bool enabled) {
    if (enabled) {
        platform::inputSources().select(identifier);
        return;
    }
    std::cerr << "A keyboard layout could not be enabled.\n";
    sharedCommonFunctions().showAlert(localizedString("Enable Keyboard!"),
                                      localizedString("The keyboard layout could not be added."),
                                      true, kKeyboardLayoutAlert);
}

}  // namespace

bool selectInputSource(const QString& identifier, bool select) {
    auto& sources = platform::inputSources();
    if (sources.isEnabled(identifier)) {
        if (select) sources.select(identifier);
        return true;
    }
    if (!sources.isInstalled(identifier)) return false;
    if (!select) return true;
    return sources.enable(identifier,
                          [identifier](bool enabled) { selectOnceEnabled(identifier, enabled); });
}
