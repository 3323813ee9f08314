#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

// The grid window's content: one widget paints all cells, each with its border drawn inside the
// cell (so a line between two cells is two borders wide) and, while shown, its label. It keeps
// no picture of the screen's size: it paints straight into its window.
class GridView : public QWidget {
  public:
    GridView();
    // An invalid colour draws nothing.
    void setAppearance(const QColor& color, double lineWidth, bool labelsVisible);
    // What it paints, drawn anew.
    QImage picture() const;

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    void draw(QPainter& painter) const;
    QRegion drawnShape() const;
    void redraw();

    static constexpr int shapeBand = 64;

    QColor color_;
    double lineWidth_ = 1.0;
    bool labelsVisible_ = true;
};
