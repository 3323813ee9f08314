#include "Screens/Radar/RotatingArc2.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPathStroker>

#include <cmath>
#include <iostream>
#include <memory>

#include "Screens/ModeState.h"
#include "Screens/Radar/BeamPen.h"
#include "Screens/Radar/BeamRegion.h"
#include "Screens/Radar/BeamRows.h"
#include "Screens/Radar/RotatingArc.h"
#include "platform/Platform.h"

RotatingArc2* RotatingArc2::placeOver(QWidget* keyArea) {
    auto* arc = BaseView::create<RotatingArc2>(keyArea);
    arc->setGeometry(keyArea->rect());
    keyArea->installEventFilter(arc);
    return arc;
}

RotatingArc2::RotatingArc2(QWidget* parent) : IndeterminateAnimation(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setVisible(false);
}

// A full turn and the doubled period of a beam about the centre, drawn from the corner.
void RotatingArc2::setUpRadar() {
    beam_.eventHandlerNew = std::make_unique<GlobalEventMonitor>(
        platform::EventMasks::leftMouseDown | platform::EventMasks::rightMouseDown,
        [this](const platform::InputEvent& event) { handleGlobalMouseDown(event); });
    beam_.eventHandlerNew->start();
    beam_.radarLocalMonitor = platform::eventMonitors().addLocalMonitor(
        platform::EventMasks::leftMouseDown,
        [this](const platform::InputEvent& event) { handleLocalMouseDown(event); });
    // The radar window's beam clears the shared click state as it goes; a hold of this beam has
    // nothing left to resume.
    closeObserver_ = platform::notifications().addObserver(
        "radarCloseNotificationIdentifier",
        [this](const platform::Notification&) { beam_.eventClickTimer.cancel(); });
    beam_.showFromCenter = true;
    beam_.setUpBeam();
    drawBeamAcross();
}

// The beam ends just past the key area's far corner. One as long as the screen's diagonal costs
// the rasteriser every pixel of its length beyond the keys on every frame.
void RotatingArc2::drawBeamAcross() {
    beam_.drawBeam(std::hypot(width(), height()) + beam_.LineThikness);
    // The stroke of the closed line is one rectangle twice over: the pen's width, mitred out
    // beyond both ends where the line turns back on itself.
    strip_ = QPainterPathStroker(beamPen(beam_)).createStroke(beam_.path()).boundingRect();
    update();
}

void RotatingArc2::resizeEvent(QResizeEvent*) {
    drawBeamAcross();
}

void RotatingArc2::start() {
    setUpRadar();
    raise();
    started_ = true;
}

void RotatingArc2::stop() {
    beam_.stopRotation();
    started_ = false;
    setVisible(false);
}

void RotatingArc2::showOnceStarted() {
    if (started_ && beam_.rotation().segment()) setVisible(true);
}

void RotatingArc2::handleMouseButton(bool isRight, int kind, int state) {
    if (!isRight) return;
    beam_.handleMouseButton(isRight, kind, state);
    showOnceStarted();
    followBeam();
}

void RotatingArc2::handleGlobalMouseDown(const platform::InputEvent&) {
    std::cout << "LOCAL EVENT CRASHING GLOBAL" << std::endl;
    holdPointerAfterClick(RadarBeam::pauseSeconds());
}

void RotatingArc2::handleLocalMouseDown(const platform::InputEvent&) {
    if (!radarClicking || !radarModeOn) return;
    std::cout << "LOCAL EVENT CRASHING" << std::endl;
    holdPointerAfterClick(RadarBeam::pauseSeconds());
}

// Every restart holds for the whole pause again; the pointer is left alone.
void RotatingArc2::holdPointerAfterClick(double seconds) {
    beam_.eventClickTimer =
        platform::scheduler().schedule(platform::seconds(seconds), [this] { resumeAfterClick(); });
}

// While the radar window runs, its click and the hold after it are its own to end: cleared
// from here, its window would take clicks again before its pause is over.
void RotatingArc2::resumeAfterClick() {
    drawBeamAcross();
    beam_.resumeRotation();
    followBeam();
    if (radarModeOn) return;
    radarClickPending = false;
    radarClicking = false;
}

void RotatingArc2::beginAnimating() {
    beam_.startRotation();
    showOnceStarted();
    followBeam();
}

bool RotatingArc2::beamMoves() const {
    const auto& rotation = beam_.rotation();
    return (rotation.segment() && !rotation.isPaused()) || beam_.timer.isActive();
}

// Frame ticks only while the beam moves: a keyboard with its beam standing still never wakes.
void RotatingArc2::followBeam() {
    if (!isVisible() || !beamMoves()) {
        frameTimer_.cancel();
        return;
    }
    if (!frameTimer_.isActive())
        frameTimer_ = platform::scheduler().repeat(platform::seconds(RotatingArc::frameInterval),
                                                   [this] { frameTick(); });
}

bool RotatingArc2::eventFilter(QObject* watched, QEvent* event) {
    if (watched != parent()) return false;
    if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && started_)
        handleMouseButton(true, 1, radarClickState);
    return false;
}

// Only the keys the beam left and the ones it reaches now are painted again, and only once its
// farthest pixel in view has moved by one: pointing away from the keys, only the pen's mitre
// shows at the corner, and it hardly moves.
void RotatingArc2::frameTick() {
    const bool sameBeam = beam_.pathRevision() == paintedRevision_;
    if (beam_.angle() == paintedAngle_ && sameBeam) {
        followBeam();
        return;
    }
    const QRegion now = beamRegion(beam_, beamTransform(beam_.angle()), rect(), repaintBand, edge);
    const QRect crossed = (now + painted_).boundingRect();
    const double reach = std::hypot(crossed.right() + 1, crossed.bottom() + 1);
    if (sameBeam && std::abs(beam_.angle() - paintedAngle_) * reach < 1) return;
    update(now + painted_);
    painted_ = now;
}

// The view's y runs down; the beam's runs up from the top-left corner.
QTransform RotatingArc2::beamTransform(double angle) {
    return QTransform().scale(1, -1).rotateRadians(angle);
}

void RotatingArc2::paintEvent(QPaintEvent* event) {
    paintedAngle_ = beam_.angle();
    paintedRevision_ = beam_.pathRevision();
    if (!beam_.barColor.isValid()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect rows = event->rect();
    paintBeamRows(painter, strip_, beam_.barColor, beamTransform(paintedAngle_), rows.top(),
                  rows.bottom() + 1);
}

void RotatingArc2::showEvent(QShowEvent*) {
    painted_ = beamRegion(beam_, beamTransform(beam_.angle()), rect(), repaintBand, edge);
    followBeam();
}

void RotatingArc2::hideEvent(QHideEvent*) {
    frameTimer_.cancel();
}
