#pragma once

#include "platform/settings/Record.h"

class ScreenReadingModel : public platform::Record {
  public:
    static constexpr const char* entityName = "ScreenReadingModel";
    ScreenReadingModel() : Record(entityName) {}

    platform::Attribute<int> speechEnable{*this, "speechEnable"};
    platform::Attribute<int> mouseOver{*this, "mouseOver"};
    platform::Attribute<int> volume{*this, "volume"};
    platform::Attribute<int> pitch{*this, "pitch"};
    platform::Attribute<int> availableVoiceName{*this, "availableVoiceName"};
    platform::Attribute<int> defaultVoiceName{*this, "defaultVoiceName"};
    platform::Attribute<int> showMore{*this, "showMore"};
};
