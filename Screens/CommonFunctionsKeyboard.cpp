// The hub's keyboard-layout and keyboard-geometry routines.
#include "Screens/CommonFunctions.h"
#include "Screens/InputSourceSelection.h"
#include "Screens/KeyboardGeometry.h"
#include "platform/Platform.h"

bool CommonFunctions::selectSavedKeyboardLayout() {
    if (!settingsKBModal) return false;
    const int tag = settingsKBModal->layoutBtnTag;
    if (tag < 100 || tag > 104) return false;
    return selectInputSource(keyboardLayouts[tag - 100], false);
}

void CommonFunctions::matchKeyboardLayout(const std::optional<QString>& userLayout) {
    if (selectSavedKeyboardLayout()) return;
    auto chooseTag = [this](int tag) {
        if (settingsKBModal) settingsKBModal->layoutBtnTag = tag;
        platform::settingsStore().save();
    };
    if (userLayout) {
        const int index = keyboardLayouts.indexOf(*userLayout);
        if (index >= 0 && selectInputSource(keyboardLayouts[index], true))
            return chooseTag(index + 100);
    }
    for (int index = 0; index < keyboardLayouts.size(); ++index)
        if (selectInputSource(keyboardLayouts[index], true)) return chooseTag(index + 100);
    chooseTag(99);
}

QSizeF CommonFunctions::keyboardWindowSize() {
    if (!settingsKBModal) return keyboardBaseSize();
    return zoomedKeyboardSize(keyboardZoomFactor(settingsKBModal->widthZoom),
                              keyboardZoomFactor(settingsKBModal->heightZoom));
}
