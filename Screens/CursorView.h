#pragma once

#include <QColor>
#include <QRegion>
#include <QWidget>

#include <optional>

// The click ring: a circle outline that shrinks to its centre. It draws nothing while its
// alpha is 0.
class CursorView : public QWidget {
    Q_OBJECT
  public:
    explicit CursorView(QWidget* parent = nullptr);

    std::optional<int> cursorTag;
    // Counts the ring's animations, so a late step of an earlier one leaves a newer one alone.
    int animationGeneration = 0;
    void setRingColor(const QColor& color);
    void setAlpha(double alpha);
    double alpha() const { return alpha_; }
    // 1 draws the whole ring, 0 nothing; the ring shrinks towards the view's centre.
    void setScale(double scale);
    double scale() const { return scale_; }
    // Where the ring shows now, in the parent's coordinates; empty while it shows nothing.
    QRegion ringShape() const;

  signals:
    // Alpha or scale changed, so whoever shapes a window around the ring can follow.
    void appearanceChanged();

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    QColor color_ = Qt::red;
    double alpha_ = 0;
    double scale_ = 1;
};

// Shows the ring and shrinks it away in 0.4 s; it turns invisible after 0.3 s.
void animateClickFeedback(CursorView* view);
