#pragma once

#include <QRectF>
#include <QRegion>
#include <QTransform>

#include <cstdint>

#include "Screens/Radar/IndeterminateAnimation.h"
#include "Screens/Radar/RadarBeam.h"
#include "Screens/Radar/RadarBeamState.h"
#include "platform/input/EventMonitors.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/scheduler/Scheduler.h"

// The radar beam over the on-screen keyboard's keys: it turns about the top-left corner of the
// key area, a full turn every (13 - angularCount) x 2 seconds once it sweeps. It stands still
// until the first right click on the keyboard, which sets it sweeping; each further right
// click reverses it. Clicks pass through it to the keys. It acts on the radar window's click
// state: while the radar's sight runs, a right click on the keyboard sends that sight the other
// way. Its sweep is its own, so neither beam turns or times the other's.
class RotatingArc2 : public IndeterminateAnimation {
    Q_OBJECT
    friend class BaseView;

  public:
    // A beam over `keyArea`, following its size; right presses on the area that its keys let
    // through start and reverse it. Started, it shows from its first sweep on: standing still
    // along the keys' top edge it would look like a scanning bar.
    static RotatingArc2* placeOver(QWidget* keyArea);

    // The plain beam in the radar settings' colour and width, shown once it sweeps.
    void start();
    // Stops the sweep and hides the beam.
    void stop();
    // The keyboard passes its right clicks as (true, 1, radarClickState): in click state 0 the
    // sweep starts or reverses, in any other the sight runs the other way. Left clicks belong to
    // the keys and do nothing here.
    void handleMouseButton(bool isRight, int kind, int state);

    void setUpLayers() override { setUpRadar(); }
    void refreshAppearance() override { setUpRadar(); }
    // The monitors and the radar window's close observer anew, then the plain beam in the radar
    // settings' colour and width.
    void setUpRadar();

    // A mouse-down in another application, or in the program's own windows while a click at the
    // radar's sight is under way, holds the beam: `seconds` after the last one it resumes. The
    // pointer stays where it is.
    void holdPointerAfterClick(double seconds);
    void resumeAfterClick();
    void handleGlobalMouseDown(const platform::InputEvent& event);
    void handleLocalMouseDown(const platform::InputEvent& event);

    const RadarBeam& beam() const { return beam_; }
    const BeamSweep& sweep() const { return sweep_; }

  protected:
    explicit RotatingArc2(QWidget* parent = nullptr);
    void beginAnimating() override;
    void endAnimating() override { beam_.stopRotation(); }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

  private:
    void drawBeamAcross();
    void showOnceStarted();
    bool beamMoves() const;
    void followBeam();
    void frameTick();
    static QTransform beamTransform(double angle);

    // Repainted areas: bands of 8 rows, 1.5 points wider than the pen on each side for the
    // antialiased edge.
    static constexpr int repaintBand = 8;
    static constexpr double edge = 1.5;

    BeamSweep sweep_;
    RadarBeam beam_{radarWindowState, sweep_};
    platform::ObserverToken closeObserver_;
    platform::TimerHandle frameTimer_;
    double paintedAngle_ = 0;
    std::uint64_t paintedRevision_ = 0;
    // What the last frame covered, for the next frame to repaint.
    QRegion painted_;
    // The beam's stroke in its own coordinates.
    QRectF strip_;
    bool started_ = false;
};
