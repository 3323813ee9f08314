#include "Screens/AccessibleWidget.h"

#include <QWidget>

#include "platform/display/DevicePixels.h"

QRect AccessibleWidget::rect() const {
    return screenPixels(widget());
}

// The child that holds the widget a click there would reach: siblings may overlap, as a
// button over the panel that draws its background, and the one on top is what the user sees.
QAccessibleInterface* AccessibleWidget::childAt(int x, int y) const {
    if (const QWidget* found =
            widget()->childAt(widget()->mapFromGlobal(globalPoints(widget(), {x, y})))) {
        for (int i = 0; i < childCount(); ++i) {
            QAccessibleInterface* child = this->child(i);
            const auto* shown = child ? qobject_cast<const QWidget*>(child->object()) : nullptr;
            if (shown && (shown == found || shown->isAncestorOf(found))) return child;
        }
    }
    return childAtScreenPixel(this, x, y);
}

QRect screenPixels(const QWidget* widget, const QRect& rect) {
    return platform::DevicePixels::ofScreen(widget->screen()).toDevice(QRectF(rect));
}

QRect screenPixels(const QWidget* widget) {
    if (!widget->isVisible()) return {};
    return screenPixels(widget, QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
}

QPoint globalPoints(const QWidget* widget, QPoint pixel) {
    return platform::DevicePixels::ofScreen(widget->screen()).toPoints(QPointF(pixel)).toPoint();
}

QAccessibleInterface* childAtScreenPixel(const QAccessibleInterface* parent, int x, int y) {
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (child && !child->state().invisible && child->rect().contains(x, y)) return child;
    }
    return nullptr;
}
