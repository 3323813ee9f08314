#pragma once

#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <optional>
#include <string>

// Which settings pane opened the colour popover (0 general, 1 standard mouse, 2 hands-free,
// 3 XY, 4 radar, 5 click options) and which of its colour controls (0, or 1 for a second
// colour); the panes set both before opening it.
extern int colorPickerKind;
extern int colorPickerDropIndex;

// The notification a pick posts for a pane kind; none outside 0 to 5.
std::optional<std::string> colorNotificationName(int kind);
// Posts the pick for the current kind with "colorSelect", "colorIndex" and "colorDrop".
void postColorSelection(const QString& name, int index);

// The colour popover's content: the fourteen palette swatches. A click posts the pick to the
// pane that opened the popover; the pane closes it.
class ColorPicker : public QWidget {
    Q_OBJECT
  public:
    struct Swatch {
        const char* outlet;
        const char* name;  // sent as "colorSelect"
    };
    // In palette order: the index of a swatch is its palette index.
    static const std::array<Swatch, 14> swatchTable;

    ColorPicker();
    // A new picker from the storyboard; the program ends when the scene is missing.
    static ColorPicker* instantiateFromStoryboard();

    void pickColor(int index, const QString& name);
    std::array<QPointer<QToolButton>, 14> swatches;
};
