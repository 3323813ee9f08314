#include "Screens/keyboard/StickyModifiers.h"

#include <algorithm>
#include <iostream>
#include <iterator>

#include "Screens/AccessibleInterfaces.h"
#include "Screens/ModeState.h"
#include "Screens/keyboard/CaptionFont.h"
#include "Screens/keyboard/KeyCaptionSetters.h"

namespace {

using Modifier = StickyModifiers::Modifier;
using Outlet = QPointer<KeyButton> KeyOutlets::*;

struct ModifierKey {
    Modifier modifier;
    bool* flag;
    Outlet first;
    // Null for a modifier with one key.
    Outlet second;
    const char* caption;
    bool oneShot;
};

// In the order the one-shot modifiers are released.
constexpr ModifierKey modifierKeys[] = {
    {Modifier::Shift, &isShiftOn, &KeyOutlets::shiftKey, &KeyOutlets::lShiftKey, "⇧", true},
    {Modifier::Fn, &isFnOn, &KeyOutlets::fnKey, nullptr, "fn", true},
    {Modifier::Control, &isControlOn, &KeyOutlets::contolKey, nullptr, "⌃", true},
    {Modifier::Option, &isOptionOn, &KeyOutlets::optionKey, &KeyOutlets::rightOptionKey, "⌥", true},
    {Modifier::Command, &isCommandOn, &KeyOutlets::commandKey, &KeyOutlets::rightCommandKey, "⌘",
     true},
    {Modifier::CapsLock, &isCapsLockOn, &KeyOutlets::capsKey, nullptr, "⇪", false},
};

constexpr qreal captionPointSize = 13;

const char* const numberRowTableNames[] = {"Plain", "Shift", "Option", "ShiftOption"};
const char* const letterTableNames[] = {"Plain", "Shift", "Option", "ShiftOption", "CapsOption"};

void drawModifierKey(const KeyOutlets& keys, const ModifierKey& key) {
    const QString caption = QString::fromUtf8(key.caption);
    StickyModifiers::setModifierKeyCaption(keys.*key.first, *key.flag, caption);
    if (key.second) StickyModifiers::setModifierKeyCaption(keys.*key.second, *key.flag, caption);
}

}  // namespace

StickyModifiers::StickyModifiers(KeyOutlets keys, std::shared_ptr<SettingsKeyboardModal> settings)
    : keys_(std::move(keys)), settings_(std::move(settings)) {
    for (const auto& key : modifierKeys) drawModifierKey(keys_, key);
}

void StickyModifiers::toggle(Modifier modifier) {
    const auto key =
        std::find_if(std::begin(modifierKeys), std::end(modifierKeys),
                     [&](const ModifierKey& candidate) { return candidate.modifier == modifier; });
    *key->flag = !*key->flag;
    drawModifierKey(keys_, *key);
    refreshKeyTitles();
}

void StickyModifiers::resetOneShotModifiers() {
    for (const auto& key : modifierKeys) {
        if (!key.oneShot) continue;
        *key.flag = false;
        drawModifierKey(keys_, key);
    }
    refreshKeyTitles();
}

void StickyModifiers::refreshKeyTitles() {
    const int layoutTag = settings_ ? settings_->layoutBtnTag.get() : 0;
    const KeyCaptions captions = captionsFor(layoutTag, KeyModifiers::current());
    applyKeyCaptions(keys_, captions);
    // Names the tables shown, never a caption: a caption is a character the user may type.
    std::cout << "Key captions: layout " << layoutTag << ", function row "
              << (captions.choice.functionKeyTitles ? "titles" : "icons") << ", number row "
              << numberRowTableNames[static_cast<int>(captions.choice.numberRow)] << ", letters "
              << letterTableNames[static_cast<int>(captions.choice.letters)] << std::endl;
}

void StickyModifiers::setModifierKeyCaption(KeyButton* button, bool on, const QString& caption) {
    if (!button) return;
    // A held modifier is a key pressed down: a screen reader hears it as a toggle that is on.
    setButtonRole(button, ButtonRole::toggle);
    setButtonChosen(button, on);
    button->setAttributedTitle(
        caption, {captionFont(captionPointSize), on ? QColor(Qt::red) : QColor(Qt::darkGray)});
}
