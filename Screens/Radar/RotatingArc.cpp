#include "Screens/Radar/RotatingArc.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "Screens/AppInitializer.h"
#include "Screens/Radar/BeamPen.h"
#include "Screens/Radar/BeamRegion.h"
#include "platform/Platform.h"
#include "platform/windows/Compositing.h"
#include "platform/windows/InputTransparency.h"
#include "platform/windows/WindowShape.h"

RotatingArc::RotatingArc(QWidget* parent) : IndeterminateAnimation(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    beam_.ignoreMouseEvents = [this](bool ignores) {
        platform::setIgnoresMouseEvents(window(), ignores);
    };
    beam_.showClickFeedback = [this](QPointF point) {
        if (cView_) AppInitializer::showClickFeedback(window(), cView_, point.x(), point.y());
    };
}

void RotatingArc::setCView(CursorView* view) {
    if (cView_) disconnect(cView_, nullptr, this, nullptr);
    cView_ = view;
    if (cView_) connect(cView_, &CursorView::appearanceChanged, this, &RotatingArc::applyMask);
}

void RotatingArc::setUpLayers() {
    setUpRadar();
}

void RotatingArc::setUpRadar() {
    beam_.setUpRadar();
    if (isVisible()) frameTick();
}

void RotatingArc::setStrokeWidth(double width) {
    strokeWidth_ = width;
    setUpRadar();
}

void RotatingArc::setArcLength(int length) {
    arcLength_ = length;
    setUpRadar();
}

void RotatingArc::setClockWise(bool clockWise) {
    clockWise_ = clockWise;
    setUpRadar();
}

// The beam's coordinates have y upward; the view's y runs down.
QTransform RotatingArc::beamTransform() const {
    const QPointF pivot = beam_.pivot();
    return QTransform::fromTranslate(pivot.x(), pivot.y())
        .scale(1, -1)
        .rotateRadians(beam_.angle());
}

// The shape the window takes: the beam's pixels in bands a line width high, a few rectangles a
// band for the X server instead of one a screen row.
QRegion RotatingArc::coveredBy(const QTransform& transform) const {
    return beamRegion(beam_, transform, rect(), shapeBand());
}

int RotatingArc::shapeBand() const {
    return std::max(1, int(std::lround(beam_.LineThikness)));
}

// Works only when something moved. Without a compositor the window is the bar colour
// throughout and its shape is the beam, so a frame only moves the shape.
void RotatingArc::frameTick() {
    // A click freezes the beam where this frame shows it.
    beam_.markShown();
    const double angle = beam_.angle();
    if (!shape_.isEmpty() && angle == paintedAngle_ && beam_.pathRevision() == paintedRevision_ &&
        beam_.barColor == paintedColor_)
        return;
    paintedAngle_ = angle;
    paintedRevision_ = beam_.pathRevision();
    painted_ = beamTransform();
    const QRegion previous = shape_;
    shape_ = coveredBy(painted_);
    if (!shaped_) {
        update(previous.boundingRect().united(shape_.boundingRect()).adjusted(-1, -1, 1, 1));
        return;
    }
    applyMask();
    if (beam_.barColor != paintedColor_) update();
    paintedColor_ = beam_.barColor;
}

// The ring, in this view's coordinates.
QRegion RotatingArc::ringShape() const {
    if (!cView_ || !cView_->parentWidget()) return {};
    return cView_->ringShape().translated(cView_->parentWidget()->mapTo(window(), QPoint()) -
                                          mapTo(window(), QPoint()));
}

void RotatingArc::applyMask() {
    if (!shaped_ || !isVisible()) return;
    const QRegion ring = ringShape();
    if (ring != paintedRing_) update((ring + paintedRing_).boundingRect());
    paintedRing_ = ring;
    const QRegion mask = shape_ + ring;
    // An empty mask would show the whole window; one point in a corner shows almost nothing.
    platform::setWindowShape(window(), mask.isEmpty()
                                           ? QRegion(0, 0, 1, 1)
                                           : mask.translated(mapTo(window(), QPoint(0, 0))));
}

void RotatingArc::paintEvent(QPaintEvent* event) {
    if (!beam_.barColor.isValid()) return;
    QPainter painter(this);
    if (shaped_) {
        // The window is the bar colour but where the ring shows through.
        painter.setClipRegion(event->region() - paintedRing_);
        painter.fillRect(event->rect(), beam_.barColor);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(beamPen(beam_));
    painter.setTransform(painted_);
    painter.drawPath(beam_.path());
}

void RotatingArc::showEvent(QShowEvent*) {
    shaped_ = !platform::compositorRunning();
    shape_ = {};
    frameTick();
    frameTimer_ =
        platform::scheduler().repeat(platform::seconds(frameInterval), [this] { frameTick(); });
}

void RotatingArc::hideEvent(QHideEvent*) {
    frameTimer_.cancel();
}
