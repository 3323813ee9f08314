#pragma once

#include <QColor>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <memory>

#include "Screens/CursorView.h"
#include "platform/windows/SolidWindow.h"

class XYBars;

// The XY window's content: the bars and the sight of an XYBars, and the click ring. The window is
// cut to the ring while it shows, and the bars and the sight are a solid window under it in their
// colour.
class XYBarsView : public QWidget {
    Q_OBJECT
  public:
    XYBarsView(const XYBars& bars, QWidget* parent = nullptr);
    void setBarColor(const QColor& color);
    // Shows the bars' current state when it changed since the last call.
    void refresh();
    CursorView* cursorView() const { return cView_; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;

  private:
    // The parts shown, in this view's coordinates (origin at the top left).
    QRectF horizontalBar() const;
    QRectF verticalBar() const;
    QRectF sight() const;
    QRegion barsRegion() const;
    QRegion ringRegion() const;
    void updateShape();
    void placeSolidWindow();

    const XYBars& bars_;
    QColor color_;
    QPointer<CursorView> cView_;
    std::uint64_t painted_ = ~std::uint64_t{0};
    // The bars and the sight, once shown.
    std::unique_ptr<platform::SolidWindow> solid_;
};
