#include "Screens/keyboard/KeyCaptionSetters.h"

#include "Screens/LocalizedString.h"
#include "Screens/keyboard/FunctionKeyIcons.h"

namespace {

struct LabelledKey {
    QPointer<KeyButton> KeyOutlets::*key;
    const char* label;
};

constexpr LabelledKey labelledKeys[] = {
    {&KeyOutlets::returnKey, "enter"},  {&KeyOutlets::escKey, "escape"},
    {&KeyOutlets::spaceKey, "space"},   {&KeyOutlets::leftKey, "left"},
    {&KeyOutlets::rightKey, "right"},   {&KeyOutlets::upKey, "up"},
    {&KeyOutlets::downKey, "down"},     {&KeyOutlets::tabKey, "tab"},
    {&KeyOutlets::deleteKey, "delete"},
};

template <std::size_t count>
void setTitles(const std::array<QPointer<KeyButton>, count>& keys,
               const std::array<QString, count>& titles) {
    for (std::size_t index = 0; index < count; ++index)
        if (keys[index]) keys[index]->setTitle(titles[index]);
}

}  // namespace

void setFunctionKeyTitles(const KeyOutlets& keys) {
    for (std::size_t index = 0; index < functionKeyCount; ++index) {
        KeyButton* key = keys.functionKeys[index];
        if (!key) continue;
        key->setTitle(functionKeyCaptions[index].title);
        key->setImage({});
        key->setAccessibilityLabel({});  // its title
    }
}

void setFunctionKeyIcons(const KeyOutlets& keys) {
    for (std::size_t index = 0; index < functionKeyCount; ++index) {
        KeyButton* key = keys.functionKeys[index];
        if (!key) continue;
        key->setAccessibilityHelp(localizedString(functionKeyCaptions[index].help));
        // The icon alone shows what it does.
        key->setAccessibilityLabel(localizedString(functionKeyCaptions[index].help));
        key->setTitle({});
        key->setImage(functionKeyIcon(functionKeyCaptions[index].image));
    }
    for (const auto& [member, label] : labelledKeys)
        if (KeyButton* key = keys.*member) key->setAccessibilityLabel(localizedString(label));
}

void applyKeyCaptions(const KeyOutlets& keys, const KeyCaptions& captions) {
    if (captions.choice.functionKeyTitles)
        setFunctionKeyTitles(keys);
    else
        setFunctionKeyIcons(keys);
    setTitles(keys.numberRow, captions.numberRow);
    setTitles(keys.letters, captions.letters);
}
