#include "Screens/settings/XYMouseView.h"

#include "Screens/ModeState.h"
#include "Screens/SharedObjects.h"
#include "Screens/scanning-bars/XYMouseVC.h"
#include "model/MouseModelXY.h"

namespace {

// This pane prints nothing.
const std::vector<PaneCounter> counters{
    {302, "horizontal", 1, 6, 1, 0, nullptr, "Horizontal speed decrease button",
     "Horizontal speed increase button"},
    {300, "vertical", 1, 6, 1, 0, nullptr, "Vertical speed decrease button",
     "Vertical speed increase button"},
    {304, "pause", 0.5, 3, 0.5, 1, nullptr, "Pause after click decrease button",
     "Pause after click increase button"},
    {306, "barWidth", 2, 10, 1, 0, nullptr, "Bar width decrease button",
     "Bar width increase button"},
    {308, "radius", 0, 20, 1, 0, nullptr, "Sight-view radius decrease button",
     "Sight-view radius increase button"},
};

const PaneDescription::Color barColor{0, "barcolorSelectedIndex", "barColor"};

}  // namespace

XYMouseView::XYMouseView(QWidget* parent)
    : ScanningSettingsPane({.entity = MouseModelXY::entityName,
                            .counters = counters,
                            .checkBoxes = {{pointerBox, "pointer"}},
                            .colorKind = 3,
                            .comboKind = 1,
                            .colors = {barColor},
                            .customComboDrop = PaneDescription::noColor},
                           "Horizontal speed", "Vertical speed", parent) {
    setObjectName("XYMouseView");
}

void XYMouseView::speedChanged() {
    if (xyModeOn && xyModeWindowController) xyModeWindowController->speedsChanged();
}
