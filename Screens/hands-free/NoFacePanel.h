#pragma once

#include <QWidget>

// The panel of the no-face window: a tool window that stays above its owner.
class NoFacePanel : public QWidget {
    Q_OBJECT
  public:
    explicit NoFacePanel(QWidget* parent = nullptr) : QWidget(parent, Qt::Tool) {}
};
