#pragma once

#include "platform/settings/Record.h"

class StandardMouseModel : public platform::Record {
  public:
    static constexpr const char* entityName = "StandardMouseModel";
    StandardMouseModel() : Record(entityName) {}

    platform::Attribute<int> gridVisible{*this, "gridVisible"};
    platform::Attribute<int> gridWidth{*this, "gridWidth"};
    platform::Attribute<QString> gridColor{*this, "gridColor"};
    platform::Attribute<int> gridColorSelectedIndex{*this, "gridColorSelectedIndex"};
    platform::Attribute<int> xyBar{*this, "xyBar"};
    platform::Attribute<int> xyBarWidth{*this, "xyBarWidth"};
    platform::Attribute<int> xyRadius{*this, "xyRadius"};
    platform::Attribute<QString> xyBarColor{*this, "xyBarColor"};
    platform::Attribute<int> xyBarColorSelectedIndex{*this, "xyBarColorSelectedIndex"};
    platform::Attribute<int> autoClick{*this, "autoClick"};
    platform::Attribute<int> showMore{*this, "showMore"};
};
