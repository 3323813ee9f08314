#pragma once

#include "platform/settings/Record.h"

class ClickOptionModel : public platform::Record {
  public:
    static constexpr const char* entityName = "ClickOptionModel";
    ClickOptionModel() : Record(entityName) {}

    platform::Attribute<int> visualEffect{*this, "visualEffect"};
    platform::Attribute<int> visualSize{*this, "visualSize"};
    platform::Attribute<int> check{*this, "check"};
    platform::Attribute<double> dwellClick{*this, "dwellClick"};
    platform::Attribute<int> positionPixel{*this, "positionPixel"};
    platform::Attribute<int> allowRepeatClick{*this, "allowRepeatClick"};
    platform::Attribute<int> allowMouseClick{*this, "allowMouseClick"};
    platform::Attribute<int> showMore{*this, "showMore"};
    platform::Attribute<QString> btnColor{*this, "btnColor"};
    platform::Attribute<int> barcolorSelectedIndex{*this, "barcolorSelectedIndex"};
};
