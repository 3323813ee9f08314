#pragma once

#include "Screens/settings/ScanningSettingsPane.h"

// The XY-scanning sub-pane of the mouse pane: both sweep speeds, the pause after a click, the
// bars' width and colour, the sight ring's radius and whether the pointer follows the sight.
// A running mode takes a new speed at once; the others at its next start (the pause at its next
// click).
class XYMouseView : public ScanningSettingsPane {
    Q_OBJECT
  public:
    explicit XYMouseView(QWidget* parent = nullptr);

  protected:
    void speedChanged() override;
};
