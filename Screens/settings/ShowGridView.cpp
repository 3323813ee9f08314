#include "Screens/settings/ShowGridView.h"

#include <QMouseEvent>
#include <QToolTip>
#include <QVBoxLayout>

#include "Screens/LocalizedString.h"
#include "Screens/MainStoryboard.h"
#include "Screens/ModeState.h"
#include "Screens/hands-free/AutoClickWC.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/hands-free/blackWC.h"
#include "Screens/settings/OverlayNotifications.h"
#include "Screens/settings/PaneControls.h"
#include "model/StandardMouseModel.h"

namespace {

const std::vector<PaneCounter> counters{
    {200, "gridWidth", 1, 5, 1, 0, "grid", "Grid width decrease button",
     "Grid width increase button"},
    {202, "xyBarWidth", 2, 10, 1, 0, "xy", "XY bars width decrease button",
     "XY bars width increase button"},
    {204, "xyRadius", 0, 20, 1, 0, "xySight", "XY sight-view radius decrease button",
     "XY sight-view radius increase button"},
};

const PaneDescription::Color gridColor{ShowGridView::GridColor, "gridColorSelectedIndex",
                                       "gridColor", 0};
const PaneDescription::Color barColor{ShowGridView::XYBarColor, "xyBarColorSelectedIndex",
                                      "xyBarColor", 1};

}  // namespace

ShowGridView::ShowGridView(QWidget* parent)
    : SettingsPane({.entity = StandardMouseModel::entityName,
                    .counters = counters,
                    .checkBoxes = {{AutoClickBox, "autoClick"},
                                   {GridBox, "gridVisible"},
                                   {XYBarBox, "xyBar"}},
                    .colorKind = 1,
                    .colors = {gridColor, barColor},
                    .customComboDrop = ShowGridView::XYBarColor},
                   parent) {
    setObjectName("ShowGridView");
    auto* column = new QVBoxLayout(rootView);
    column->setContentsMargins(16, 12, 16, 12);
    column->addWidget(makeCheckBox(AutoClickBox, localizedString("Auto click"), rootView));
    column->addWidget(makeCheckBox(GridBox, localizedString("Show grid"), rootView));
    column->addWidget(makeCheckBox(XYBarBox, localizedString("Show cross bars"), rootView));
    column->addWidget(btnShowMore, 0, Qt::AlignLeft);
    auto* form = new QFormLayout(showMoreView);
    addCounterRow(form, counters[0], "Grid width");
    addColorRow(form, gridColor, "Grid colour");
    addCounterRow(form, counters[1], "XY bars width");
    addCounterRow(form, counters[2], "XY sight-view radius");
    addColorRow(form, barColor, "XY bars colour");
    column->addWidget(showMoreView);
    column->addStretch(1);
}

// Every counter press and colour choice reaches the open overlays.
void ShowGridView::counterPressed() {
    postOverlayNotifications(findControl<QCheckBox>(this, GridBox),
                             findControl<QCheckBox>(this, XYBarBox));
}

void ShowGridView::colorStored(int) {
    counterPressed();
}

void ShowGridView::checkBoxToggled(int tag, bool on) {
    auto& manager = sharedStanderdMouse();
    if (tag == AutoClickBox) {
        if (!xyModeOn && !radarModeOn && !handsFreeModeOn) toggleDwellOverlay(on);
        return;
    }
    if (handsFreeModeOn) return;
    if (on)
        manager.showStandardOverlays();
    else if (tag == GridBox)
        manager.closeGridWindow();
    else
        manager.closeXYBarWindow();
}

void ShowGridView::toggleDwellOverlay(bool on) {
    auto& manager = sharedStanderdMouse();
    if (!on) {
        if (manager.blackWC) AutoClickWC::closeAutoClickWindows();
        manager.isShowing = false;
        return;
    }
    manager.blackWC = mainStoryboard().instantiate<::blackWC>("blackWC");
    manager.isShowing = bool(manager.blackWC);
    if (manager.blackWC) manager.blackWC->showWindow();
}

void ShowGridView::mouseMoveEvent(QMouseEvent* event) {
    SettingsPane::mouseMoveEvent(event);
    // While dwell clicking is on, a drag over the pane explains that dragging needs the
    // click-type bar.
    if (!(event->buttons() & Qt::LeftButton) || !record() ||
        record()->value("autoClick").toInt() != 1)
        return;
    QToolTip::showText(event->globalPosition().toPoint(), localizedString("Mouse Dragged"), this);
}
