#pragma once

#include "platform/settings/Record.h"

class SettingsKeyboardModal : public platform::Record {
  public:
    static constexpr const char* entityName = "SettingsKeyboardModal";
    SettingsKeyboardModal() : Record(entityName) {}

    platform::Attribute<int> autoKeyboard{*this, "autoKeyboard"};
    platform::Attribute<int> vertualKeyboard{*this, "vertualKeyboard"};
    platform::Attribute<int> layoutBtnTag{*this, "layoutBtnTag"};
    platform::Attribute<int> widthZoom{*this, "widthZoom"};
    platform::Attribute<int> heightZoom{*this, "heightZoom"};
};
