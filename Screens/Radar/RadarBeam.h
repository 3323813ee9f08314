#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

#include <array>
#include <cstdint>

#include "Screens/Radar/BeamRotation.h"
#include "platform/scheduler/Scheduler.h"

// The radar beam without a window: a line that turns about the screen centre or its top-left
// corner, stepped by the scheduler's clock; a click freezes it and a sight runs out along it,
// one point a tick, until the edge of the screen or back at the pivot, and then the beam
// sweeps on. The view (RotatingArc) only paints what this holds.
//
// Geometry is in the beam's own coordinates: the pivot at (0, 0), the beam along the x axis,
// turned by `angle()` radians (positive counter-clockwise, so the sweep runs clockwise on
// screen while the angle falls from 0). Screen points have the origin at the top left.
class RadarBeam {
  public:
    // Line width of the beam and the sight.
    double LineThikness = 0;
    // Diameter of the sight: twice sightViewCount.
    double circleRadius = 0;
    QColor barColor;
    // The beam's length, then the length of the current sight run.
    double finalArcWidth = 1509;
    // The pivot is the screen centre; false: the top-left corner.
    bool showFromCenter = true;
    // The sight run's timer.
    platform::TimerHandle timer;

    static constexpr double centreTurn = 6.2832;
    static constexpr double cornerTurn = 1.5708;
    // Past this |sin| of the frozen beam the sight runs to the top or bottom edge.
    static constexpr double steepBeam = 0.7071067811865476;

    // Settings, sight back at the pivot, the plain beam.
    void setUpRadar();
    void loadRadarSettings();
    void drawBeam();
    void startRotation();
    void stopRotation();
    // Un-freezes the sweep if it is frozen, from the angle where it stopped.
    void resumeRotation();
    // State 0 freezes the beam and starts the sight run.
    void handleClick(int state);
    // kind 1 a single, 2 a double click. The right button reverses the sweep in state 0 and
    // the sight in any other state.
    void handleMouseButton(bool isRight, int kind, int state);
    void startAxialTimer();
    void axialTick();

    RotationSegment singleTurnAnimation() const;
    RotationSegment reverseTurnAnimation() const;
    RotationSegment endlessRotationAnimation() const;
    RotationSegment endlessSweepAnimation(bool forward) const;
    // 6.2832 about the centre, 1.5708 about the corner.
    double fullTurn() const { return showFromCenter ? centreTurn : cornerTurn; }

    double angle() const { return rotation_.angle(); }
    const BeamRotation& rotation() const { return rotation_; }
    const QPainterPath& path() const { return path_; }
    // Changes with every new path.
    std::uint64_t pathRevision() const { return pathRevision_; }
    // x of the path's current point: after a sight step the sight's edge farthest from the
    // pivot, offset + circleRadius.
    double farEdge() const { return path_.currentPosition().x(); }
    // The pivot on screen.
    QPointF pivot() const;
    // The screen point at distance r from the pivot along the beam as it stands.
    QPointF sightPoint(double r) const;

    // How far the sight runs along a beam frozen with the rotation elements m21 (minus the
    // sine of the angle) and m22 (its cosine): to the top or bottom edge when the beam is
    // steeper than 45 degrees, else to the left or right edge; half of that from the centre.
    static double runLength(double m21, double m22, QSizeF screen, bool fromCenter);

  private:
    void reverseSweep();
    void sweepForward(float theta);
    void sweepBackward(float theta);
    void continueSweepForward();
    void continueSweepBackward();
    void endRun();
    void drawSight();
    void setPath(QPainterPath path);
    float presentationAngle() const;

    BeamRotation rotation_;
    QPainterPath path_;
    std::uint64_t pathRevision_ = 0;
    // The steps after a run that ended: plain beam, resume, axial timer stopped again.
    std::array<platform::TimerHandle, 3> endOfRun_;
};
