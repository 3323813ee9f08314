#pragma once

#include "platform/settings/Record.h"

class MouseModelXY : public platform::Record {
  public:
    static constexpr const char* entityName = "MouseModelXY";
    MouseModelXY() : Record(entityName) {}

    platform::Attribute<int> vertical{*this, "vertical"};
    platform::Attribute<int> horizontal{*this, "horizontal"};
    platform::Attribute<double> pause{*this, "pause"};
    platform::Attribute<int> barWidth{*this, "barWidth"};
    platform::Attribute<int> radius{*this, "radius"};
    platform::Attribute<int> pointer{*this, "pointer"};
    platform::Attribute<int> showMore{*this, "showMore"};
    platform::Attribute<QString> barColor{*this, "barColor"};
    platform::Attribute<int> barcolorSelectedIndex{*this, "barcolorSelectedIndex"};
};
