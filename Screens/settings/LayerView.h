#pragma once

#include <QPushButton>
#include <QWidget>

#include "Screens/settings/Layer.h"

// Gives a settings view the white background of the settings window.
void fillWhite(QWidget* view);

// A plain view of the settings window drawn by its layer: panels, tab backgrounds.
class LayerView : public QWidget {
    Q_OBJECT
  public:
    explicit LayerView(QWidget* parent = nullptr) : QWidget(parent) {}
    Layer layer;

  protected:
    void paintEvent(QPaintEvent*) override;
};

// A button of the settings window drawn by its layer, with the title the title functions gave
// it (ButtonTitles.h).
class PaneButton : public QPushButton {
    Q_OBJECT
  public:
    explicit PaneButton(QWidget* parent = nullptr);
    Layer layer;

    // Where the title is drawn, and in which font: the button's own, made smaller where a
    // button of fixed width is too narrow for a long translation, so no title is clipped.
    QRect titleRect() const;
    QFont titleFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    int titleInset() const;
};
