#pragma once

#include <QPen>

#include "Screens/Radar/RadarBeam.h"

// The beam's and the sight's line: the bar colour at the settings' width, square ends.
QPen beamPen(const RadarBeam& beam);
