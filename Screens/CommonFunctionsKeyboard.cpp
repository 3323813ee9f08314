// The hub's keyboard-layout and keyboard-geometry routines.
#include "Screens/CommonFunctions.h"
#include "Screens/InputSourceSelection.h"
#include "Screens/KeyboardGeometry.h"
#include "platform/Platform.h"

namespace {

// A zoom in per cent; a record without one shows the base size.
double zoomFactor(const platform::Attribute<int>& zoom) {
    return zoom.hasValue() ? static_cast<float>(zoom.get()) / 100.0f : 1.0;
}

}  // namespace

bool CommonFunctions::selectSavedKeyboardLayout() {
    if (!settingsKBModal) return false;
    const int tag = settingsKBModal->layoutBtnTag;
    if (tag < 100 || tag > 104) return false;
    return selectInputSource(keyboardLayouts[tag - 100], false);
}

void CommonFunctions::matchKeyboardLayout() {
    if (selectSavedKeyboardLayout()) return;
    auto chooseTag = [this](int tag) {
        if (settingsKBModal) settingsKBModal->layoutBtnTag = tag;
        platform::settingsStore().save();
    };
    auto* toolbox = platform::preferences().suite("com.apple.HIToolbox.plist");
    const auto current =
        toolbox ? toolbox->value("AppleCurrentKeyboardLayoutInputSourceID") : QVariant();
    if (current.typeId() == QMetaType::QString) {
        const int index = keyboardLayouts.indexOf(current.toString());
        if (index >= 0 && selectInputSource(keyboardLayouts[index], true))
            return chooseTag(index + 100);
    }
    for (int index = 0; index < keyboardLayouts.size(); ++index)
        if (selectInputSource(keyboardLayouts[index], true)) return chooseTag(index + 100);
    chooseTag(99);
}

QSizeF CommonFunctions::keyboardWindowSize() {
    const auto base = keyboardBaseSize();
    if (!settingsKBModal) return base;
    // The width goes with the height zoom and the height with the width zoom, as the keyboard
    // window scales its own frame.
    return {base.width() * zoomFactor(settingsKBModal->heightZoom),
            base.height() * zoomFactor(settingsKBModal->widthZoom)};
}
