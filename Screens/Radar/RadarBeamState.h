#pragma once

#include <QPointF>

// What a beam shares with the window that drives it, read and written on the main thread. The
// radar window's beam uses `radarWindowState`, reached through the module-level names below;
// the keyboard's beam keeps a state of its own, so neither disturbs the other.
struct RadarBeamState {
    // Distance of the sight from the pivot along the frozen beam, in points.
    double sightOffset = 0;
    // Seconds per sweep: 13 - angularCount, doubled when the pivot is the screen centre.
    int sweepPeriod = 0;
    // 10 - axialCount, for the spoken speed commands.
    int axialStep = 0;
    // The beam sweeps counter-clockwise.
    bool sweepReversed = false;
    // The sight runs back toward the pivot.
    bool sightInward = false;
    // 0: the beam rotates; 1: the beam is frozen and the sight runs out along it.
    int clickState = 0;
    // Copies of axialCount and pointerFollowSight, taken when the radar window opens.
    int axialCount = 0;
    bool pointerFollowsSight = false;
    // A click at the sight is scheduled or the pointer is held after it: clicks on the radar
    // window are ignored meanwhile.
    bool clickPending = false;
    // A click at the sight, or a double click, is under way.
    bool clicking = false;
    // A double click was asked for and is not posted yet.
    bool doubleClicking = false;
    // Screen point of the last click at the sight.
    QPointF sightPoint;
};

extern RadarBeamState radarWindowState;

extern double& radarSightOffset;
extern int& radarSweepPeriod;
extern int& radarAxialStep;
extern bool& radarSweepReversed;
extern bool& radarSightInward;
extern int& radarClickState;
extern int& radarAxialCount;
extern bool& radarPointerFollowsSight;
extern bool& radarClickPending;
extern bool& radarClicking;
extern bool& radarDoubleClicking;
extern QPointF& radarSightPoint;

// Puts every value back to what it is at launch.
void resetRadarBeamState();
// No click under way or pending, the sight back at the pivot and the beam free to sweep.
void clearRadarClicks(RadarBeamState& state);
