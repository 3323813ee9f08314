#pragma once

#include "platform/settings/Record.h"

class RadarMouseModel : public platform::Record {
  public:
    static constexpr const char* entityName = "RadarMouseModel";
    RadarMouseModel() : Record(entityName) {}

    platform::Attribute<int> radarPositionTag{*this, "radarPositionTag"};
    platform::Attribute<int> angularCount{*this, "angularCount"};
    platform::Attribute<int> axialCount{*this, "axialCount"};
    platform::Attribute<double> pauseClickCount{*this, "pauseClickCount"};
    platform::Attribute<int> widthCount{*this, "widthCount"};
    platform::Attribute<int> sightViewCount{*this, "sightViewCount"};
    platform::Attribute<int> pointerFollowSight{*this, "pointerFollowSight"};
    platform::Attribute<int> showMore{*this, "showMore"};
    platform::Attribute<QString> barColor{*this, "barColor"};
    platform::Attribute<int> barcolorSelectedIndex{*this, "barcolorSelectedIndex"};
};
