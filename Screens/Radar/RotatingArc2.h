#pragma once

#include <QRectF>
#include <QRegion>
#include <QTransform>

#include <cstdint>

#include "Screens/Radar/IndeterminateAnimation.h"
#include "Screens/Radar/RadarBeam.h"
#include "Screens/Radar/RadarBeamState.h"
#include "platform/scheduler/Scheduler.h"

// The radar beam over the on-screen keyboard's keys: it turns about the top-left corner of the
// key area, a full turn every (13 - angularCount) x 2 seconds once it sweeps. It stands still
// until the first right click on the keyboard, which sets it sweeping; each further right
// click reverses it. Clicks pass through it to the keys. It keeps a beam state of its own, so
// the radar window's beam and this one never change each other.
class RotatingArc2 : public IndeterminateAnimation {
    Q_OBJECT
    friend class BaseView;

  public:
    // A beam over `keyArea`, following its size; right presses on the area that its keys let
    // through reverse it. It shows once started.
    static RotatingArc2* placeOver(QWidget* keyArea);

    // Shows the plain beam in the radar settings' colour and width.
    void start();
    // Stops the sweep and hides the beam.
    void stop();
    // The keyboard's right click: starts or reverses the sweep.
    void reverse();

    void setUpLayers() override { setUpRadar(); }
    void refreshAppearance() override { setUpRadar(); }
    void setUpRadar();

    const RadarBeam& beam() const { return beam_; }
    const RadarBeamState& state() const { return state_; }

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
    bool beamMoves() const;
    void followBeam();
    void frameTick();
    static QTransform beamTransform(double angle);

    // Repainted areas: bands of 8 rows, 1.5 points wider than the pen on each side for the
    // antialiased edge.
    static constexpr int repaintBand = 8;
    static constexpr double edge = 1.5;

    RadarBeamState state_;
    RadarBeam beam_{state_};
    platform::TimerHandle frameTimer_;
    double paintedAngle_ = 0;
    std::uint64_t paintedRevision_ = 0;
    // What the last frame covered, for the next frame to repaint.
    QRegion painted_;
    // The beam's stroke in its own coordinates.
    QRectF strip_;
};
