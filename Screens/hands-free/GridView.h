#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// The grid window's content: one widget paints all cells, each with its border drawn inside the
// cell (so a line between two cells is two borders wide) and, while shown, its label.
class GridView : public QWidget {
  public:
    GridView();
    // An invalid colour draws nothing.
    void setAppearance(const QColor& color, double lineWidth, bool labelsVisible);
    const QImage& picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    void redraw();

    QColor color_;
    double lineWidth_ = 1.0;
    bool labelsVisible_ = true;
    QImage picture_;
};
