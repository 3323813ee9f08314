#include "Screens/Radar/RadarBeam.h"

#include <cmath>

#include "Screens/ColorPalette.h"
#include "Screens/CommonFunctions.h"
#include "Screens/ModeState.h"
#include "Screens/Radar/RadarBeamState.h"
#include "Screens/ScreenGeometry.h"
#include "platform/Platform.h"
#include "platform/input/EventPoster.h"

namespace {

double screenDiagonal() {
    const QSizeF screen = screenSize();
    return std::sqrt(screen.width() * screen.width() + screen.height() * screen.height());
}

}  // namespace

void RadarBeam::setUpRadar() {
    loadRadarSettings();
    radarSightOffset = 0;
    drawBeam();
}

// A missing record leaves the beam as it was.
void RadarBeam::loadRadarSettings() {
    const auto& record = sharedCommonFunctions().radarMouseModel;
    if (!record) return;
    LineThikness = record->widthCount;
    circleRadius = 2.0 * record->sightViewCount;
    barColor = paletteColor(record->barcolorSelectedIndex);
    radarSweepPeriod = 13 - record->angularCount;
    if (showFromCenter) radarSweepPeriod *= 2;
    radarAxialStep = 10 - record->axialCount;
}

void RadarBeam::drawBeam() {
    finalArcWidth = screenDiagonal();
    QPainterPath beam;
    beam.moveTo(0, 0);
    beam.lineTo(finalArcWidth, 0);
    beam.closeSubpath();
    setPath(std::move(beam));
}

void RadarBeam::setPath(QPainterPath path) {
    path_ = std::move(path);
    ++pathRevision_;
}

RotationSegment RadarBeam::singleTurnAnimation() const {
    return {0, -fullTurn(), platform::seconds(7), false};
}

RotationSegment RadarBeam::reverseTurnAnimation() const {
    return {-fullTurn(), 0, platform::seconds(7), false};
}

RotationSegment RadarBeam::endlessRotationAnimation() const {
    return {0, -fullTurn(), platform::seconds(7), true};
}

RotationSegment RadarBeam::endlessSweepAnimation(bool forward) const {
    const double full = fullTurn();
    return {forward ? 0 : -full, forward ? -full : 0, platform::seconds(radarSweepPeriod), true};
}

// From the corner the quarter turn starts again pointing right after every sweep.
void RadarBeam::startRotation() {
    auto sweep = endlessRotationAnimation();
    sweep.duration = platform::seconds(radarSweepPeriod);
    rotation_.add(sweep);
}

void RadarBeam::stopRotation() {
    rotation_.removeAll();
}

void RadarBeam::resumeRotation() {
    if (!rotation_.isPaused()) return;
    radarSightOffset = 0;
    radarClickState = 0;
    timer.cancel();
    rotation_.resume();
}

void RadarBeam::handleClick(int state) {
    if (state != 0) return;
    // A run that just ended must not resume the sweep under the new one, nor stop its timer.
    for (auto& step : endOfRun_) step.cancel();
    rotation_.pause();
    const double a = angle();
    finalArcWidth = runLength(-std::sin(a), std::cos(a), screenSize(), showFromCenter);
    startAxialTimer();
}

double RadarBeam::runLength(double m21, double m22, QSizeF screen, bool fromCenter) {
    double length = std::abs(m21) > steepBeam ? screen.height() / m21 : screen.width() / m22;
    length = std::abs(length);
    return fromCenter ? length / 2 : length;
}

void RadarBeam::handleMouseButton(bool isRight, int kind, int state) {
    if (isRight) {
        if (state == 0) {
            reverseSweep();
        } else {
            radarSightInward = !radarSightInward;
        }
        return;
    }
    if (kind == 1) handleClick(state);
}

float RadarBeam::presentationAngle() const {
    const double a = angle();
    return std::atan2(float(std::sin(a)), float(std::cos(a)));
}

// The pass in the new direction finishes the current sweep from the angle on screen at the
// sweep's own speed; then the endless sweep goes on in that direction. A frozen beam keeps
// its angle until it resumes.
void RadarBeam::reverseSweep() {
    const float theta = presentationAngle();
    if (radarSweepReversed) {
        sweepForward(theta);
    } else {
        sweepBackward(theta);
    }
}

void RadarBeam::sweepForward(float theta) {
    const double full = fullTurn();
    radarSweepReversed = false;
    auto pass = singleTurnAnimation();
    pass.from = theta < 0 ? theta : theta - full;
    const double remaining = theta < 0 ? full - std::abs(theta) : theta;
    pass.duration = platform::seconds(radarSweepPeriod * remaining / full);
    rotation_.add(pass, [this] { continueSweepForward(); });
}

void RadarBeam::sweepBackward(float theta) {
    const double full = fullTurn();
    radarSweepReversed = true;
    auto pass = reverseTurnAnimation();
    pass.from = theta < 0 ? theta : theta - full;
    pass.to = 0;
    const double remaining = theta < 0 ? std::abs(theta) : full - theta;
    pass.duration = platform::seconds(radarSweepPeriod * remaining / full);
    rotation_.add(pass, [this] { continueSweepBackward(); });
}

void RadarBeam::continueSweepForward() {
    if (!radarSweepReversed) rotation_.add(endlessSweepAnimation(true));
}

void RadarBeam::continueSweepBackward() {
    if (radarSweepReversed) rotation_.add(endlessSweepAnimation(false));
}

// A count of 0 steps every 20 ms, 9 every 2 ms.
void RadarBeam::startAxialTimer() {
    timer.cancel();
    timer = platform::scheduler().repeat(platform::seconds((10 - radarAxialCount) / 500.0),
                                         [this] { axialTick(); });
    axialTick();
}

void RadarBeam::axialTick() {
    if (radarSightInward) {
        if (radarSightOffset > 0) {
            radarSightOffset -= 1;
        } else {
            endRun();
        }
    } else if (radarSightOffset >= finalArcWidth) {
        endRun();
    } else {
        radarSightOffset += 1;
    }
    drawSight();
    if (radarPointerFollowsSight && radarModeOn)
        platform::eventPoster().warpPointer(sightPoint(farEdge()));
}

void RadarBeam::endRun() {
    radarSightInward = false;
    radarSightOffset = 0;
    radarClickState = 0;
    timer.cancel();
    auto& scheduler = platform::scheduler();
    endOfRun_[0] = scheduler.schedule(platform::seconds(0.1), [this] { drawBeam(); });
    endOfRun_[1] = scheduler.schedule(platform::seconds(0.2), [this] { resumeRotation(); });
    endOfRun_[2] = scheduler.schedule(platform::seconds(0.3), [this] { timer.cancel(); });
}

// The sight is a circle lying on the beam, with the beam broken under it. The circle's outline
// starts and ends at its point farthest from the pivot, which stays the path's current point.
void RadarBeam::drawSight() {
    const double offset = radarSightOffset;
    QPainterPath sight;
    sight.moveTo(0, 0);
    sight.lineTo(offset, 0);
    sight.moveTo(offset + circleRadius, 0);
    sight.lineTo(screenDiagonal(), 0);
    sight.addEllipse(QRectF(offset, -circleRadius / 2, circleRadius, circleRadius));
    setPath(std::move(sight));
}

QPointF RadarBeam::pivot() const {
    const QSizeF screen = screenSize();
    return showFromCenter ? QPointF(screen.width() / 2, screen.height() / 2) : QPointF(0, 0);
}

QPointF RadarBeam::sightPoint(double r) const {
    const double a = angle();
    const float theta = presentationAngle();
    const float x = float(r) * float(std::cos(a));
    const float y = float(r) * std::abs(float(-std::sin(a)));
    if (!showFromCenter) return {x, y};
    const QPointF centre = pivot();
    return {centre.x() + x, theta < 0 ? centre.y() + y : centre.y() - y};
}
