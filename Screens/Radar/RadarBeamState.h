#pragma once

#include <QPointF>

// How one beam turns: its own, as each beam has its own rotation and pivot. Shared, one beam's
// reversal would leave the other's sweep without its endless turn, and one's set-up would time
// the other's.
struct BeamSweep {
    // Seconds per sweep: 13 - angularCount, doubled when the pivot is the screen centre.
    int sweepPeriod = 0;
    // The beam sweeps counter-clockwise.
    bool sweepReversed = false;
};

// What the beams share, read and written on the main thread: the radar window's beam and the
// keyboard's beam act on one click state, `radarWindowState`, reached through the module-level
// names below. The radar window's beam turns by the sweep it holds too.
struct RadarBeamState : BeamSweep {
    // Distance of the sight from the pivot along the frozen beam, in points.
    double sightOffset = 0;
    // 10 - axialCount, for the spoken speed commands.
    int axialStep = 0;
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
