#pragma once

#include "platform/settings/Record.h"

class GeneralModel : public platform::Record {
  public:
    static constexpr const char* entityName = "GeneralModel";
    GeneralModel() : Record(entityName) {}

    platform::Attribute<int> languageBtnTag{*this, "languageBtnTag"};
    platform::Attribute<int> mouseBtnTag{*this, "mouseBtnTag"};
    platform::Attribute<QString> btnColor{*this, "btnColor"};
    platform::Attribute<int> barcolorSelectedIndex{*this, "barcolorSelectedIndex"};
    platform::Attribute<int> windowStartUp{*this, "windowStartUp"};
    platform::Attribute<int> enableLog{*this, "enableLog"};
    platform::Attribute<bool> handFreeToolbar{*this, "handFreeToolbar"};
    platform::Attribute<bool> keyBoardToolbar{*this, "keyBoardToolbar"};
    platform::Attribute<bool> radarToolbar{*this, "radarToolbar"};
    platform::Attribute<bool> speechToolbar{*this, "speechToolbar"};
    platform::Attribute<bool> voiceToolbar{*this, "voiceToolbar"};
    platform::Attribute<bool> xyToolbar{*this, "xyToolbar"};
};
