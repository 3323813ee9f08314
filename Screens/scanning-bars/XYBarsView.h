#pragma once

#include <QColor>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <cstdint>

#include "Screens/CursorView.h"

class XYBars;

// The XY window's content: paints the bars and the sight of an XYBars and holds the click
// ring. Without a compositor the transparent window would show black, so the window's shape
// is what this paints (and the ring while it shows); with one it is translucent.
class XYBarsView : public QWidget {
    Q_OBJECT
  public:
    XYBarsView(const XYBars& bars, QWidget* parent = nullptr);
    void setBarColor(const QColor& color);
    // Paints the bars' current state when it changed since the last call.
    void refresh();
    CursorView* cursorView() const { return cView_; }
    // The window's shape without a compositor, in this view's coordinates.
    const QRegion& shape() const { return shape_; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

  private:
    // The painted parts in this view's coordinates (origin at the top left).
    QRectF horizontalBar() const;
    QRectF verticalBar() const;
    QRectF sight() const;
    QRegion barsRegion() const;
    QRegion ringRegion() const;
    void updateShape();

    const XYBars& bars_;
    QColor color_;
    QPointer<CursorView> cView_;
    bool shaped_ = true;
    std::uint64_t painted_ = ~std::uint64_t{0};
    QRegion shape_;
};
