#pragma once

#include <QPointer>
#include <QRegion>
#include <QTransform>

#include <cstdint>
#include <memory>

#include "Screens/CursorView.h"
#include "Screens/Radar/IndeterminateAnimation.h"
#include "Screens/Radar/RadarBeam.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/windows/SolidWindow.h"

// The radar mode's beam view. It fills the radar window, which covers the main screen, and shows
// its RadarBeam on the scheduler's frame ticks while it is shown. The window is cut to the click
// ring, and the beam and its sight are a solid window of the bar colour under it, cut to their
// shape each frame: nothing is painted as the beam turns, with a compositor or without. Clicks
// pass through it to the view below.
class RotatingArc : public IndeterminateAnimation {
    Q_OBJECT
    // Kept for interface files; the beam's width, colour and direction come from the settings.
    Q_PROPERTY(double strokeWidth READ strokeWidth WRITE setStrokeWidth)
    Q_PROPERTY(int arcLength READ arcLength WRITE setArcLength)
    Q_PROPERTY(bool clockWise READ clockWise WRITE setClockWise)
    friend class BaseView;

  public:
    RadarBeam& beam() { return beam_; }
    const RadarBeam& beam() const { return beam_; }

    // Runs when the view is made and again when the radar window has chosen the pivot.
    void setUpLayers() override;
    void refreshAppearance() override { setUpRadar(); }
    void setUpRadar();

    double strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(double width);
    int arcLength() const { return arcLength_; }
    void setArcLength(int length);
    bool clockWise() const { return clockWise_; }
    void setClockWise(bool clockWise);

    // What was shown last, in this view's device pixels: the beam window's shape.
    const QRegion& beamShape() const { return shape_; }

    // The radar window's click ring, shown where the beam's clicks land.
    CursorView* cView() const { return cView_; }
    void setCView(CursorView* view);

    static constexpr double frameInterval = 1.0 / 30;
    // Points of the contrasting edge along each side of the beam.
    static constexpr double edgeWidth = 1.5;
    // About the most bands the beam's shape has over the view's height.
    static constexpr int shapeBands = 270;

  protected:
    explicit RotatingArc(QWidget* parent = nullptr);
    void beginAnimating() override { startRotation(); }
    void endAnimating() override { stopRotation(); }
    void startRotation() { beam_.startRotation(); }
    void stopRotation() { beam_.stopRotation(); }

    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void moveEvent(QMoveEvent*) override;

  private:
    void frameTick();
    void applyMask();
    void placeBeamWindow();
    QRegion ringShape() const;
    QTransform beamTransform() const;
    // The beam and its sight, widened by `margin` points on each side.
    QRegion coveredBy(const QTransform& transform, double margin = 0) const;
    static QColor edgeColor(const QColor& beam);
    int shapeBand() const;

    RadarBeam beam_;
    platform::TimerHandle frameTimer_;
    double paintedAngle_ = 0;
    std::uint64_t paintedRevision_ = 0;
    QColor paintedColor_;
    QRegion shape_;
    // The beam, in the bar colour, and an edge along both its sides in a contrasting one.
    std::unique_ptr<platform::SolidWindow> beamWindow_;
    std::unique_ptr<platform::SolidWindow> edgeWindow_;
    QPointer<CursorView> cView_;
    // All the window shows of itself.
    QRegion shownRing_;
    double strokeWidth_ = 5.0;
    int arcLength_ = 35;
    bool clockWise_ = true;
};
