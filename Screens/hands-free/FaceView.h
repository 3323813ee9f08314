#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class EmojiView;

// A frame with a thin border of random colour around one face of the vision tracker.
class FaceView : public QWidget {
    Q_OBJECT
  public:
    explicit FaceView(const QRect& frame, QWidget* parent = nullptr);

    // Covers the face with the emoji view, which `updateFrame` then sizes.
    bool hiddenFace = false;
    QPointer<EmojiView> emojiView;

    QColor borderColor() const { return borderColor_; }
    // Moves and resizes the view; the empty rectangle clears it.
    virtual void updateFrame(const QRect& frame);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor borderColor_;
};
