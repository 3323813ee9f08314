#pragma once

#include <QAccessibleWidget>

// A widget's interface that says where the widget lies, and finds what lies at a point, in the
// pixels of the screen, as the accessibility bus counts them: Qt's bridge passes an interface's
// geometry on as it is given, and Qt's own interfaces give it in device-independent pixels.
// A parent finds its child at a point by the child's rect, so every interface in the program's
// windows answers this way.
class AccessibleWidget : public QAccessibleWidget {
  public:
    using QAccessibleWidget::QAccessibleWidget;

    QRect rect() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
};

// A rectangle in Qt's global device-independent pixels, in the pixels of the screen that shows
// `widget`.
QRect screenPixels(const QWidget* widget, const QRect& rect);

// The area that `widget` covers on its screen, in that screen's pixels; none while it is hidden.
QRect screenPixels(const QWidget* widget);

// A pixel of the screen that shows `widget`, in Qt's global device-independent pixels.
QPoint globalPoints(const QWidget* widget, QPoint pixel);

// The first child of `parent` whose rect holds the point of the screen, or none.
QAccessibleInterface* childAtScreenPixel(const QAccessibleInterface* parent, int x, int y);
