#pragma once

#include <QLabel>

// A label showing a grinning face, which a face view can carry over a hidden face.
class EmojiView : public QLabel {
    Q_OBJECT
  public:
    explicit EmojiView(QWidget* parent = nullptr);
};
