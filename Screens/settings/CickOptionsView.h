#pragma once

#include <span>

#include "Screens/settings/SettingsPane.h"

// The click-options pane: the click feedback (shown, size, colour), the dwell clicker's time,
// position threshold and repeat, and whether real clicks pass through the dwell overlay.
class CickOptionsView : public SettingsPane {
    Q_OBJECT
  public:
    // Tags of the counters' lowering buttons and of the check boxes.
    enum Tag {
        Size = 100,
        Dwell = 102,
        Position = 104,
        Visual = 200,
        Check = 201,
        Repeat = 202,
        MouseClick = 203
    };

    explicit CickOptionsView(QWidget* parent = nullptr);

    static std::span<const PaneCounter> counters();

  protected:
    void counterStepped(const PaneCounter& counter, bool changed) override;
    void checkBoxToggled(int tag, bool on) override;
    void mousePressEvent(QMouseEvent* event) override;
};
