#include "Screens/Radar/RotatingArc.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "Screens/AppInitializer.h"
#include "Screens/Radar/BeamRegion.h"
#include "platform/Platform.h"
#include "platform/display/DevicePixels.h"
#include "platform/windows/InputTransparency.h"
#include "platform/windows/SolidWindows.h"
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

// The shape the window takes, in device pixels: the beam's pixels in bands, a few rectangles a
// band for the X server instead of one a screen row. The sight, by which the user aims, is drawn
// row by row, so that it shows round about the point its click goes to.
QRegion RotatingArc::coveredBy(const QTransform& transform, double margin) const {
    const double ratio = platform::DevicePixels::ofMainScreen().ratio();
    const QTransform toPixels = transform * QTransform::fromScale(ratio, ratio);
    const QRect pixels(QPoint(0, 0), (QSizeF(size()) * ratio).toSize());
    const QRegion beam =
        beamRegion(beam_, toPixels, pixels, int(std::lround(shapeBand() * ratio)), margin * ratio);
    auto sight = beam_.sightBounds();
    if (!sight) return beam;
    const QRect exact =
        toPixels.mapRect(sight->adjusted(-margin, -margin, margin, margin)).toAlignedRect() &
        pixels;
    return (beam - exact) + beamRegion(beam_, toPixels, exact, 1, margin * ratio);
}

// Black along a light beam, white along a dark one: the beam shows over anything, a button of
// its own colour too.
QColor RotatingArc::edgeColor(const QColor& beam) {
    const double luminance = 0.2126 * beam.redF() + 0.7152 * beam.greenF() + 0.0722 * beam.blueF();
    return luminance > 0.5 ? Qt::black : Qt::white;
}

// A line width high, and taller on a screen that would take more than about `shapeBands` such
// bands: what the X server does for each new shape grows with the square of its bands, as it
// clips each band where the beam was against each band where it is.
int RotatingArc::shapeBand() const {
    const int lineBand = int(std::lround(beam_.LineThikness));
    const int screenBand = int(std::lround(height() / double(shapeBands)));
    return std::max({1, lineBand, screenBand});
}

// Works only when something moved. The beam is a solid window of the bar colour, so a frame only
// sends its new shape.
void RotatingArc::frameTick() {
    // A click freezes the beam where this frame shows it.
    beam_.markShown();
    const double angle = beam_.angle();
    if (!shape_.isEmpty() && angle == paintedAngle_ && beam_.pathRevision() == paintedRevision_ &&
        beam_.barColor == paintedColor_)
        return;
    paintedAngle_ = angle;
    paintedRevision_ = beam_.pathRevision();
    const QTransform transform = beamTransform();
    shape_ = coveredBy(transform);
    if (!beamWindow_ || !edgeWindow_) return;
    if (beam_.barColor != paintedColor_) {
        platform::showInColor(*beamWindow_, beam_.barColor);
        platform::showInColor(*edgeWindow_,
                              beam_.barColor.isValid() ? edgeColor(beam_.barColor) : QColor());
    }
    paintedColor_ = beam_.barColor;
    beamWindow_->setShapeInPixels(shape_);
    edgeWindow_->setShapeInPixels(coveredBy(transform, edgeWidth) - shape_);
}

// The ring, in this view's coordinates.
QRegion RotatingArc::ringShape() const {
    if (!cView_ || !cView_->parentWidget()) return {};
    return cView_->ringShape().translated(cView_->parentWidget()->mapTo(window(), QPoint()) -
                                          mapTo(window(), QPoint()));
}

// The window itself shows only the ring; the beam is in its solid window.
void RotatingArc::applyMask() {
    if (!isVisible()) return;
    shownRing_ = ringShape();
    platform::setWindowShape(window(), shownRing_.translated(mapTo(window(), QPoint(0, 0))));
}

// Black under the ring, as a translucent window shows without a compositor; nowhere else, so
// that the rest of the window's backing store is never touched.
void RotatingArc::paintEvent(QPaintEvent* event) {
    QPainter(this).fillRect(event->region().intersected(shownRing_).boundingRect(), Qt::black);
}

void RotatingArc::showEvent(QShowEvent*) {
    shape_ = {};
    paintedColor_ = {};
    if (!beamWindow_) beamWindow_ = platform::solidWindows().make(window());
    if (!edgeWindow_) edgeWindow_ = platform::solidWindows().make(window());
    placeBeamWindow();
    applyMask();
    frameTick();
    frameTimer_ =
        platform::scheduler().repeat(platform::seconds(frameInterval), [this] { frameTick(); });
}

void RotatingArc::hideEvent(QHideEvent*) {
    frameTimer_.cancel();
    if (beamWindow_) beamWindow_->setShown(false);
    if (edgeWindow_) edgeWindow_->setShown(false);
}

void RotatingArc::resizeEvent(QResizeEvent*) {
    placeBeamWindow();
}

void RotatingArc::moveEvent(QMoveEvent*) {
    placeBeamWindow();
}

// Over this view on the screen, so that the shape is in the view's coordinates.
void RotatingArc::placeBeamWindow() {
    const QRectF area(QRect(mapToGlobal(QPoint(0, 0)), size()));
    if (beamWindow_) beamWindow_->setGeometry(area);
    if (edgeWindow_) edgeWindow_->setGeometry(area);
}
