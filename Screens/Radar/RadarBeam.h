#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "Screens/GlobalEventMonitor.h"
#include "Screens/Radar/BeamRotation.h"
#include "Screens/Radar/RadarBeamState.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/scheduler/Scheduler.h"

// The radar beam without a window: a line that turns about the screen centre or its top-left
// corner, stepped by the scheduler's clock; a click freezes it and a sight runs out along it,
// one point a tick, until the edge of the screen or back at the pivot, and then the beam
// sweeps on. A second click clicks at the sight, holds the pointer there for the set pause and
// lets the beam sweep on. The view (RotatingArc) only paints what this holds.
//
// Geometry is in the beam's own coordinates: the pivot at (0, 0), the beam along the x axis,
// turned by `angle()` radians (positive counter-clockwise, so the sweep runs clockwise on
// screen while the angle falls from 0). Screen points have the origin at the top left.
class RadarBeam {
  public:
    explicit RadarBeam(RadarBeamState& state = radarWindowState) : RadarBeam(state, state) {}
    // A beam that acts on the shared click state and turns by a sweep of its own.
    RadarBeam(RadarBeamState& state, BeamSweep& sweep) : state_(&state), sweep_(&sweep) {}
    RadarBeam(const RadarBeam&) = delete;
    RadarBeam& operator=(const RadarBeam&) = delete;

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
    // The end of the pointer hold after a click, and the hold's 0.01 s steps.
    platform::TimerHandle eventClickTimer;
    platform::TimerHandle mousePointerTimer;
    // Where the pointer is held after a click, top-left screen points.
    std::optional<QPointF> mouseClickStay;
    // Sees the clicks that go to other applications, the beam's own included.
    std::unique_ptr<GlobalEventMonitor> eventHandlerNew;
    // Sees the left clicks that go to the program's own windows.
    platform::MonitorToken radarLocalMonitor;

    // What the beam needs of the window that shows it; without them it only posts the clicks.
    // Whether the window lets clicks through to what lies below it.
    std::function<void(bool)> ignoreMouseEvents;
    // The click ring at a top-left screen point.
    std::function<void(QPointF)> showClickFeedback;

    static constexpr double centreTurn = 6.2832;
    static constexpr double cornerTurn = 1.5708;
    // Past this |sin| of the frozen beam the sight runs to the top or bottom edge.
    static constexpr double steepBeam = 0.7071067811865476;

    // The monitors and the close observer anew, then setUpBeam.
    void setUpRadar();
    // Settings, sight back at the pivot, the plain beam.
    void setUpBeam();
    void loadRadarSettings();
    // The plain beam, as long as the screen's diagonal or `length`.
    void drawBeam();
    void drawBeam(double length);
    void startRotation();
    void stopRotation();
    // Un-freezes the sweep if it is frozen, from the angle where it stopped.
    void resumeRotation();
    // State 0 freezes the beam and starts the sight run; state 1 clicks at the sight.
    void handleClick(int state);
    // kind 1 a single, 2 a double click. The right button reverses the sweep in state 0 and
    // the sight in any other state; the left one double-clicks at the last sight point with
    // kind 2 in state 1.
    void handleMouseButton(bool isRight, int kind, int state);
    // The sweep goes on from the angle the beam stands at, in its direction, at the period now
    // set; a frozen beam does so once it sweeps on.
    void continueSweepAtPeriod();
    void startAxialTimer();
    void axialTick();

    // The click at the sight: 0.1 s later the pointer goes there, the click is posted and the
    // pointer is held for `pause` seconds; then the sweep goes on.
    void scheduleLeftClick(double x, double y, double pause);
    void leftClickOnMain(double x, double y);
    void postLeftClick(double x, double y);
    void holdPointerAfterClick(double seconds);
    void keepPointerOnClickPoint();
    void resumeAfterClick();
    // A double click at the last sight point after the pause, without a hold.
    void doubleClickAtSight();
    void scheduleDoubleClick(double x, double y, double delay);
    void postDoubleClick(double x, double y);
    void handleGlobalMouseDown(const platform::InputEvent& event);
    void handleLocalMouseDown(const platform::InputEvent& event);
    // The radar window went: every click still to come and the hold are cancelled, the
    // monitors removed and the click state cleared, so the next window starts afresh.
    void viewDismiss();
    // The pause after a click, from the radar settings.
    static double pauseSeconds();

    RotationSegment singleTurnAnimation() const;
    RotationSegment reverseTurnAnimation() const;
    RotationSegment endlessRotationAnimation() const;
    RotationSegment endlessSweepAnimation(bool forward) const;
    // 6.2832 about the centre, 1.5708 about the corner.
    double fullTurn() const { return showFromCenter ? centreTurn : cornerTurn; }

    double angle() const { return rotation_.angle(); }
    // The view shows the beam at angle() now: a click freezes it there.
    void markShown() { rotation_.markShown(); }
    const BeamRotation& rotation() const { return rotation_; }
    const QPainterPath& path() const { return path_; }
    // Changes with every new path.
    std::uint64_t pathRevision() const { return pathRevision_; }
    // x of the path's current point: after a sight step the sight's edge farthest from the
    // pivot, offset + circleRadius.
    double farEdge() const { return path_.currentPosition().x(); }
    // Distance of the drawn sight's centre from the pivot, where its click lands and the pointer
    // follows it; the pivot while the plain beam is drawn.
    double sightCentre() const;
    // The square about the drawn sight and its stroke, in the beam's coordinates; none while the
    // plain beam is drawn.
    std::optional<QRectF> sightBounds() const;
    // The pivot on screen.
    QPointF pivot() const;
    // The screen point at distance r from the pivot along the beam as it stands.
    QPointF sightPoint(double r) const;

    // How far the sight runs along a beam frozen with the rotation elements m21 (minus the
    // sine of the angle) and m22 (its cosine): to the top or bottom edge when the beam is
    // steeper than 45 degrees, else to the left or right edge; half of that from the centre.
    static double runLength(double m21, double m22, QSizeF screen, bool fromCenter);

    RadarBeamState& state() const { return *state_; }

  private:
    void clickAtSight();
    void reverseSweep();
    void sweepForward(float theta);
    void sweepBackward(float theta);
    void continueSweepForward();
    void continueSweepBackward();
    void endRun();
    void drawSight();
    void setPath(QPainterPath path);
    float presentationAngle() const;

    RadarBeamState* state_;
    BeamSweep* sweep_;
    BeamRotation rotation_;
    QPainterPath path_;
    std::uint64_t pathRevision_ = 0;
    bool sightDrawn_ = false;
    // The steps after a run that ended: plain beam, resume, axial timer stopped again.
    std::array<platform::TimerHandle, 3> endOfRun_;
    // The click 0.1 s after the second click, and its post on the next turn.
    platform::TimerHandle leftClickStep_;
    platform::TimerHandle postStep_;
    platform::TimerHandle clickArriving_;
    // The double click after the pause, and the window taking clicks again 0.1 s after it.
    platform::TimerHandle doubleClickStep_;
    platform::TimerHandle acceptClicksStep_;
    platform::ObserverToken closeObserver_;
};
