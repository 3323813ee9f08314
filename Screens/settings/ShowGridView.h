#pragma once

#include "Screens/settings/SettingsPane.h"

// The standard-mouse sub-pane of the mouse pane: the dwell-click overlay, the lettered grid and
// the cross bars, switched on and off by three boxes, with the grid's line width, the bars'
// width, the sight ring's radius and both colours. A box opens or closes its overlay at once
// while no other pointer mode runs; open overlays redraw on every other change.
class ShowGridView : public SettingsPane {
    Q_OBJECT
  public:
    enum Tag { AutoClickBox = 200, GridBox = 201, XYBarBox = 202 };
    enum Drop { GridColor = 0, XYBarColor = 1 };

    explicit ShowGridView(QWidget* parent = nullptr);

  protected:
    void counterPressed() override;
    void colorStored(int dropIndex) override;
    void checkBoxToggled(int tag, bool on) override;
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void toggleDwellOverlay(bool on);
};
