#include "Screens/Radar/RadarBeamState.h"

double radarSightOffset = 0;
int radarSweepPeriod = 0;
int radarAxialStep = 0;
bool radarSweepReversed = false;
bool radarSightInward = false;
int radarClickState = 0;
int radarAxialCount = 0;
bool radarPointerFollowsSight = false;

void resetRadarBeamState() {
    radarSightOffset = 0;
    radarSweepPeriod = 0;
    radarAxialStep = 0;
    radarSweepReversed = false;
    radarSightInward = false;
    radarClickState = 0;
    radarAxialCount = 0;
    radarPointerFollowsSight = false;
}
