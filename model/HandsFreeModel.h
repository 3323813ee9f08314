#pragma once

#include "platform/settings/Record.h"

class HandsFreeModel : public platform::Record {
  public:
    static constexpr const char* entityName = "HandsFreeModel";
    HandsFreeModel() : Record(entityName) {}

    platform::Attribute<int> webCamTag{*this, "webCamTag"};
    platform::Attribute<int> trackingTag{*this, "trackingTag"};
    platform::Attribute<int> handfreeMouse{*this, "handfreeMouse"};
    platform::Attribute<int> horizontal{*this, "horizontal"};
    platform::Attribute<int> vertical{*this, "vertical"};
    platform::Attribute<int> starting{*this, "starting"};
    platform::Attribute<int> accepting{*this, "accepting"};
    platform::Attribute<int> autoClick{*this, "autoClick"};
    platform::Attribute<int> showMore{*this, "showMore"};
    platform::Attribute<int> gridVisible{*this, "gridVisible"};
    platform::Attribute<int> gridWidthCount{*this, "gridWidthCount"};
    platform::Attribute<int> xyBarVisible{*this, "xyBarVisible"};
    platform::Attribute<int> barWidthCount{*this, "barWidthCount"};
    platform::Attribute<int> xySightViewCount{*this, "xySightViewCount"};
    platform::Attribute<QString> barColor{*this, "barColor"};
    platform::Attribute<QString> gridColor{*this, "gridColor"};
    platform::Attribute<QString> xyBarColor{*this, "xyBarColor"};
    platform::Attribute<int> gridColorSelectedIndex{*this, "gridColorSelectedIndex"};
    platform::Attribute<int> xyColorSelectedIndex{*this, "xyColorSelectedIndex"};
};
