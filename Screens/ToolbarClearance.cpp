#include "Screens/ToolbarClearance.h"

#include <QWidget>

#include <algorithm>

#include "Screens/ScreenGeometry.h"
#include "Screens/SharedObjects.h"
#include "platform/Platform.h"
#include "platform/display/Coordinates.h"

namespace {

// Between the toolbar and a window placed beside it.
constexpr double gap = 4;

void moveFrameTo(QWidget* window, const QRectF& frame) {
    const QPoint topLeft = platform::flippedRect(frame, screenSize().height()).topLeft().toPoint();
    if (topLeft != window->frameGeometry().topLeft()) window->move(topLeft);
}

}  // namespace

QRectF outerFrame(const QWidget* window) {
    return platform::flippedRect(QRectF(window->frameGeometry()), screenSize().height());
}

std::optional<QRectF> visibleFrameClearOfToolbar() {
    const auto visible = platform::display().mainScreenVisibleFrame();
    if (!visible || !toolbarPopover) return visible;
    const QRect toolbar = toolbarPopover->frame();
    if (toolbar.isEmpty()) return visible;
    const QRectF band = platform::flippedRect(QRectF(toolbar), screenSize().height());
    if (!band.intersects(*visible)) return visible;
    // y grows upwards: the band's lower edge is its y.
    const double bottom = visible->y(), top = visible->y() + visible->height();
    const double aboveFrom = band.y() + band.height() + gap, belowTo = band.y() - gap;
    const QRectF above(visible->x(), aboveFrom, visible->width(), std::max(0.0, top - aboveFrom));
    const QRectF below(visible->x(), bottom, visible->width(), std::max(0.0, belowTo - bottom));
    return above.height() >= below.height() ? above : below;
}

QRectF keptWithin(QRectF frame, const QRectF& area) {
    const double x =
        std::max(area.x(), std::min(frame.x(), area.x() + area.width() - frame.width()));
    const double y =
        std::min(area.y() + area.height() - frame.height(), std::max(frame.y(), area.y()));
    frame.moveTo(x, y);
    return frame;
}

void moveClearOfToolbar(QWidget* window) {
    if (const auto area = visibleFrameClearOfToolbar())
        moveFrameTo(window, keptWithin(outerFrame(window), *area));
}

void centreClearOfToolbar(QWidget* window) {
    const auto area = visibleFrameClearOfToolbar();
    if (!area) return;
    QRectF frame = outerFrame(window);
    frame.moveCenter(area->center());
    moveFrameTo(window, keptWithin(frame, *area));
}
