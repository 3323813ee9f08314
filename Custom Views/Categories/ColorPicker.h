#pragma once

#include <QWidget>

// The colour picker shown in its popover for the settings panes: the fourteen palette
// colours. What a pick changes comes with the settings panes.
class ColorPicker : public QWidget {
    Q_OBJECT
  public:
    ColorPicker();
    // A new picker from the storyboard; the program ends when the scene is missing.
    static ColorPicker* instantiateFromStoryboard();

  signals:
    void colorPicked(int paletteIndex);
};
