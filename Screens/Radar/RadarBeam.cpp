#include "Screens/Radar/RadarBeam.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "Screens/ColorPalette.h"
#include "Screens/CommonFunctions.h"
#include "Screens/ModeState.h"
#include "Screens/Radar/RadarBeamState.h"
#include "Screens/ScreenGeometry.h"
#include "platform/Platform.h"
#include "platform/input/EventPoster.h"
#include "platform/input/PostedClick.h"

namespace {

double screenDiagonal() {
    const QSizeF screen = screenSize();
    return std::sqrt(screen.width() * screen.width() + screen.height() * screen.height());
}

}  // namespace

void RadarBeam::setUpRadar() {
    // Each set-up replaces the monitors and the observer of the one before.
    eventHandlerNew = std::make_unique<GlobalEventMonitor>(
        platform::EventMasks::leftMouseDown | platform::EventMasks::rightMouseDown,
        [this](const platform::InputEvent& event) { handleGlobalMouseDown(event); });
    eventHandlerNew->start();
    radarLocalMonitor = platform::eventMonitors().addLocalMonitor(
        platform::EventMasks::leftMouseDown,
        [this](const platform::InputEvent& event) { handleLocalMouseDown(event); });
    closeObserver_ = platform::notifications().addObserver(
        "radarCloseNotificationIdentifier",
        [this](const platform::Notification&) { viewDismiss(); });
    setUpBeam();
}

void RadarBeam::setUpBeam() {
    loadRadarSettings();
    state_->sightOffset = 0;
    drawBeam();
}

// A missing record leaves the beam as it was.
void RadarBeam::loadRadarSettings() {
    const auto& record = sharedCommonFunctions().radarMouseModel;
    if (!record) return;
    LineThikness = record->widthCount;
    circleRadius = 2.0 * record->sightViewCount;
    barColor = paletteColor(record->barcolorSelectedIndex);
    sweep_->sweepPeriod = 13 - record->angularCount;
    if (showFromCenter) sweep_->sweepPeriod *= 2;
    state_->axialStep = 10 - record->axialCount;
}

void RadarBeam::drawBeam() {
    drawBeam(screenDiagonal());
}

void RadarBeam::drawBeam(double length) {
    finalArcWidth = length;
    QPainterPath beam;
    beam.moveTo(0, 0);
    beam.lineTo(finalArcWidth, 0);
    beam.closeSubpath();
    setPath(std::move(beam));
    sightDrawn_ = false;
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
    return {forward ? 0 : -full, forward ? -full : 0, platform::seconds(sweep_->sweepPeriod), true};
}

// From the corner the quarter turn starts again pointing right after every sweep.
void RadarBeam::startRotation() {
    auto sweep = endlessRotationAnimation();
    sweep.duration = platform::seconds(sweep_->sweepPeriod);
    rotation_.add(sweep);
}

void RadarBeam::stopRotation() {
    rotation_.removeAll();
}

void RadarBeam::resumeRotation() {
    if (!rotation_.isPaused()) return;
    state_->sightOffset = 0;
    state_->clickState = 0;
    timer.cancel();
    rotation_.resume();
}

void RadarBeam::handleClick(int state) {
    if (state == 1) clickAtSight();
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
            state_->sightInward = !state_->sightInward;
        }
        return;
    }
    if (kind == 2 && state == 1) {
        state_->doubleClicking = true;
        doubleClickAtSight();
    } else if (kind == 1) {
        handleClick(state);
    }
}

float RadarBeam::presentationAngle() const {
    const double a = angle();
    return std::atan2(float(std::sin(a)), float(std::cos(a)));
}

// The pass in the new direction finishes the current sweep from the angle on screen at the
// sweep's own speed; then the endless sweep goes on in that direction. A frozen beam keeps
// its angle until it resumes.
void RadarBeam::reverseSweep() {
    sweep_->sweepReversed = !sweep_->sweepReversed;
    continueSweepAtPeriod();
}

void RadarBeam::continueSweepAtPeriod() {
    const float theta = presentationAngle();
    if (sweep_->sweepReversed) {
        sweepBackward(theta);
    } else {
        sweepForward(theta);
    }
}

void RadarBeam::sweepForward(float theta) {
    const double full = fullTurn();
    sweep_->sweepReversed = false;
    auto pass = singleTurnAnimation();
    pass.from = theta < 0 ? theta : theta - full;
    const double remaining = theta < 0 ? full - std::abs(theta) : theta;
    pass.duration = platform::seconds(sweep_->sweepPeriod * remaining / full);
    rotation_.add(pass, [this] { continueSweepForward(); });
}

void RadarBeam::sweepBackward(float theta) {
    const double full = fullTurn();
    sweep_->sweepReversed = true;
    auto pass = reverseTurnAnimation();
    pass.from = theta < 0 ? theta : theta - full;
    pass.to = 0;
    const double remaining = theta < 0 ? std::abs(theta) : full - theta;
    pass.duration = platform::seconds(sweep_->sweepPeriod * remaining / full);
    rotation_.add(pass, [this] { continueSweepBackward(); });
}

void RadarBeam::continueSweepForward() {
    if (!sweep_->sweepReversed) rotation_.add(endlessSweepAnimation(true));
}

void RadarBeam::continueSweepBackward() {
    if (sweep_->sweepReversed) rotation_.add(endlessSweepAnimation(false));
}

// A count of 0 steps every 20 ms, 9 every 2 ms.
void RadarBeam::startAxialTimer() {
    timer.cancel();
    timer = platform::scheduler().repeat(platform::seconds((10 - state_->axialCount) / 500.0),
                                         [this] { axialTick(); });
    axialTick();
}

void RadarBeam::axialTick() {
    if (state_->sightInward) {
        if (state_->sightOffset > 0) {
            state_->sightOffset -= 1;
        } else {
            endRun();
        }
    } else if (state_->sightOffset >= finalArcWidth) {
        endRun();
    } else {
        state_->sightOffset += 1;
    }
    drawSight();
    if (state_->pointerFollowsSight && radarModeOn)
        platform::eventPoster().warpPointer(sightPoint(sightCentre()));
}

void RadarBeam::endRun() {
    state_->sightInward = false;
    state_->sightOffset = 0;
    state_->clickState = 0;
    timer.cancel();
    auto& scheduler = platform::scheduler();
    endOfRun_[0] = scheduler.schedule(platform::seconds(0.1), [this] { drawBeam(); });
    endOfRun_[1] = scheduler.schedule(platform::seconds(0.2), [this] { resumeRotation(); });
    endOfRun_[2] = scheduler.schedule(platform::seconds(0.3), [this] { timer.cancel(); });
}

// The sight is a circle lying on the beam, with the beam broken under it. The circle's outline
// starts and ends at its point farthest from the pivot, which stays the path's current point.
void RadarBeam::drawSight() {
    const double offset = state_->sightOffset;
    QPainterPath sight;
    sight.moveTo(0, 0);
    sight.lineTo(offset, 0);
    sight.moveTo(offset + circleRadius, 0);
    sight.lineTo(screenDiagonal(), 0);
    sight.addEllipse(QRectF(offset, -circleRadius / 2, circleRadius, circleRadius));
    setPath(std::move(sight));
    sightDrawn_ = true;
}

double RadarBeam::sightCentre() const {
    const double edge = farEdge();
    return edge > 0 ? std::max(edge - circleRadius / 2, 0.0) : 0;
}

std::optional<QRectF> RadarBeam::sightBounds() const {
    if (!sightDrawn_) return std::nullopt;
    const double side = circleRadius + 2 * LineThikness;
    return QRectF(farEdge() - circleRadius - LineThikness, -side / 2, side, side);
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

double RadarBeam::pauseSeconds() {
    const auto& record = sharedCommonFunctions().radarMouseModel;
    const double pause = record ? double(record->pauseClickCount) : 0;
    return std::isfinite(pause) ? std::max(pause, 0.0) : 0;
}

// The centre of the sight on screen; the beam stays frozen with the sight drawn there until the
// click is over.
void RadarBeam::clickAtSight() {
    const QPointF point = sightPoint(sightCentre());
    state_->sightPoint = point;
    state_->clicking = true;
    scheduleLeftClick(point.x(), point.y(), pauseSeconds());
    state_->sightInward = false;
    state_->sightOffset = 0;
    timer.cancel();
}

void RadarBeam::scheduleLeftClick(double x, double y, double pause) {
    state_->clickPending = true;
    leftClickStep_ = platform::scheduler().schedule(platform::seconds(0.1), [this, x, y, pause] {
        std::cout << "Click at the sight: " << x << ", " << y << std::endl;
        mouseClickStay = QPointF(x, y);
        leftClickOnMain(x, y);
        holdPointerAfterClick(pause);
    });
}

// The click must reach what lies under the radar window, so the window lets it through first.
void RadarBeam::leftClickOnMain(double x, double y) {
    if (ignoreMouseEvents) ignoreMouseEvents(true);
    postStep_ = platform::scheduler().schedule(platform::Duration::zero(),
                                               [this, x, y] { postLeftClick(x, y); });
}

// Only the click itself passes: the window catches again as soon as the click has reached what
// lies below, so that a bouncing switch or a tremor during the hold reaches no application.
void RadarBeam::postLeftClick(double x, double y) {
    const QPointF point(x, y);
    if (showClickFeedback) showClickFeedback(point);
    auto& poster = platform::eventPoster();
    poster.mouseDown(platform::MouseButton::Left, point);
    poster.mouseUp(platform::MouseButton::Left, point);
    platform::whenPostedClickArrives(clickArriving_, [this] {
        if (ignoreMouseEvents) ignoreMouseEvents(false);
    });
}

// Every restart holds the pointer for the whole pause again.
void RadarBeam::holdPointerAfterClick(double seconds) {
    auto& scheduler = platform::scheduler();
    eventClickTimer.cancel();
    mousePointerTimer =
        scheduler.repeat(platform::seconds(0.01), [this] { keepPointerOnClickPoint(); });
    keepPointerOnClickPoint();
    eventClickTimer =
        scheduler.schedule(platform::seconds(seconds), [this] { resumeAfterClick(); });
}

void RadarBeam::keepPointerOnClickPoint() {
    if (radarModeOn && mouseClickStay) platform::eventPoster().warpPointer(*mouseClickStay);
}

void RadarBeam::resumeAfterClick() {
    mousePointerTimer.cancel();
    state_->clickPending = false;
    drawBeam();
    resumeRotation();
    if (ignoreMouseEvents) ignoreMouseEvents(false);
    state_->clicking = false;
}

void RadarBeam::doubleClickAtSight() {
    state_->clicking = true;
    const QPointF point = state_->sightPoint;
    scheduleDoubleClick(point.x(), point.y(), pauseSeconds());
}

void RadarBeam::scheduleDoubleClick(double x, double y, double delay) {
    doubleClickStep_ = platform::scheduler().schedule(platform::seconds(delay), [this, x, y] {
        postDoubleClick(x, y);
        setUpRadar();
        timer.cancel();
        resumeRotation();
        state_->clicking = false;
    });
}

void RadarBeam::postDoubleClick(double x, double y) {
    if (ignoreMouseEvents) ignoreMouseEvents(true);
    const QPointF point(x, y);
    auto& poster = platform::eventPoster();
    for (const int clickState : {1, 2}) {
        poster.mouseDown(platform::MouseButton::Left, point, clickState);
        poster.mouseUp(platform::MouseButton::Left, point, clickState);
    }
    if (ignoreMouseEvents) ignoreMouseEvents(false);
    state_->doubleClicking = false;
    acceptClicksStep_ = platform::scheduler().schedule(platform::seconds(0.1), [this] {
        state_->doubleClicking = false;
        if (ignoreMouseEvents) ignoreMouseEvents(false);
    });
}

// Every mouse-down while a click is pending, the beam's own first, holds the pointer anew.
// Until the click is made there is no hold to start, whatever mouse-down comes meanwhile.
void RadarBeam::handleGlobalMouseDown(const platform::InputEvent& event) {
    std::cout << event.clickCount << "\nClick Happening" << std::endl;
    if (showClickFeedback) showClickFeedback(event.location);
    if (state_->clickPending && radarModeOn && !leftClickStep_.isActive()) {
        std::cout << "LOCAL EVENT CRASHING GLOBAL" << std::endl;
        holdPointerAfterClick(pauseSeconds());
    }
}

void RadarBeam::handleLocalMouseDown(const platform::InputEvent&) {
    if (state_->clicking && radarModeOn) {
        std::cout << "LOCAL EVENT CRASHING" << std::endl;
        holdPointerAfterClick(pauseSeconds());
    }
}

void RadarBeam::viewDismiss() {
    for (auto* step : {&leftClickStep_, &postStep_, &clickArriving_, &doubleClickStep_,
                       &acceptClicksStep_, &eventClickTimer, &mousePointerTimer, &timer})
        step->cancel();
    for (auto& step : endOfRun_) step.cancel();
    eventHandlerNew.reset();
    radarLocalMonitor.reset();
    mouseClickStay.reset();
    clearRadarClicks(*state_);
}
