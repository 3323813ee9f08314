#pragma once

// The radar state shared by every beam and the radar window, read and written on the main
// thread.

// Distance of the sight from the pivot along the frozen beam, in points.
extern double radarSightOffset;
// Seconds per sweep: 13 - angularCount, doubled when the pivot is the screen centre.
extern int radarSweepPeriod;
// 10 - axialCount, for the spoken speed commands.
extern int radarAxialStep;
// The beam sweeps counter-clockwise.
extern bool radarSweepReversed;
// The sight runs back toward the pivot.
extern bool radarSightInward;
// 0: the beam rotates; 1: the beam is frozen and the sight runs out along it.
extern int radarClickState;
// Copies of axialCount and pointerFollowSight, taken when the radar window opens.
extern int radarAxialCount;
extern bool radarPointerFollowsSight;

// Puts every value back to what it is at launch.
void resetRadarBeamState();
