#include "Screens/Radar/RotatingArc.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPathStroker>

#include "platform/Platform.h"
#include "platform/windows/Compositing.h"

RotatingArc::RotatingArc(QWidget* parent) : IndeterminateAnimation(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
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

QRegion RotatingArc::coveredBy(const QTransform& transform) const {
    QPainterPathStroker stroker;
    stroker.setWidth(beam_.LineThikness);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    QRegion covered;
    for (const QPolygonF& polygon : stroker.createStroke(beam_.path()).toFillPolygons(transform))
        covered += QRegion(polygon.toPolygon(), Qt::WindingFill);
    return covered;
}

// Works only when something moved. Without a compositor the window is the bar colour
// throughout and its shape is the beam, so a frame only moves the shape.
void RotatingArc::frameTick() {
    const double angle = beam_.angle();
    if (!shape_.isEmpty() && angle == paintedAngle_ && beam_.pathRevision() == paintedRevision_ &&
        beam_.barColor == paintedColor_)
        return;
    paintedAngle_ = angle;
    paintedRevision_ = beam_.pathRevision();
    painted_ = beamTransform();
    const QRegion previous = shape_;
    shape_ = coveredBy(painted_) & rect();
    if (!shaped_) {
        update(previous.boundingRect().united(shape_.boundingRect()).adjusted(-1, -1, 1, 1));
        return;
    }
    // An empty mask would show the whole window; one point in a corner shows almost nothing.
    const QRegion mask = shape_.isEmpty() ? QRegion(0, 0, 1, 1) : shape_;
    window()->setMask(mask.translated(mapTo(window(), QPoint(0, 0))));
    if (beam_.barColor != paintedColor_) update();
    paintedColor_ = beam_.barColor;
}

void RotatingArc::paintEvent(QPaintEvent* event) {
    if (!beam_.barColor.isValid()) return;
    QPainter painter(this);
    if (shaped_) {
        painter.fillRect(event->rect(), beam_.barColor);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(beam_.barColor, beam_.LineThikness);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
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
