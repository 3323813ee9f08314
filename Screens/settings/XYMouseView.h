#pragma once

#include "Screens/settings/ScanningSettingsPane.h"

// The XY-scanning sub-pane of the mouse pane: both sweep speeds, the pause after a click, the
// bars' width and colour, the sight ring's radius and whether the pointer follows the sight.
// The mode reads them at its next start (the pause at its next click); nothing is told now.
class XYMouseView : public ScanningSettingsPane {
    Q_OBJECT
  public:
    explicit XYMouseView(QWidget* parent = nullptr);
};
