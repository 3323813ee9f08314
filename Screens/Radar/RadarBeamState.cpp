#include "Screens/Radar/RadarBeamState.h"

RadarBeamState radarWindowState;

double& radarSightOffset = radarWindowState.sightOffset;
int& radarSweepPeriod = radarWindowState.sweepPeriod;
int& radarAxialStep = radarWindowState.axialStep;
bool& radarSweepReversed = radarWindowState.sweepReversed;
bool& radarSightInward = radarWindowState.sightInward;
int& radarClickState = radarWindowState.clickState;
int& radarAxialCount = radarWindowState.axialCount;
bool& radarPointerFollowsSight = radarWindowState.pointerFollowsSight;
bool& radarClickPending = radarWindowState.clickPending;
bool& radarClicking = radarWindowState.clicking;
bool& radarDoubleClicking = radarWindowState.doubleClicking;
QPointF& radarSightPoint = radarWindowState.sightPoint;

void resetRadarBeamState() {
    radarWindowState = {};
}

void clearRadarClicks(RadarBeamState& state) {
    state.clickPending = false;
    state.clicking = false;
    state.doubleClicking = false;
    state.sightInward = false;
    state.sightOffset = 0;
    state.clickState = 0;
}
