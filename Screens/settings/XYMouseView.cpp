#include "Screens/settings/XYMouseView.h"

#include <QVBoxLayout>

#include "Screens/LocalizedString.h"
#include "model/MouseModelXY.h"

namespace {

// This pane prints nothing.
const std::vector<PaneCounter> counters{
    {300, "vertical", 1, 6, 1, 0, nullptr, "Vertical speed decrease button",
     "Vertical speed increase button"},
    {302, "horizontal", 1, 6, 1, 0, nullptr, "Horizontal speed decrease button",
     "Horizontal speed increase button"},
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
    : SettingsPane({.entity = MouseModelXY::entityName,
                    .counters = counters,
                    .checkBoxes = {{PointerBox, "pointer"}},
                    .colorKind = 3,
                    .comboKind = 1,
                    .colors = {barColor}},
                   parent) {
    setObjectName("XYMouseView");
    auto* column = new QVBoxLayout(rootView);
    column->setContentsMargins(16, 12, 16, 12);
    auto* form = new QFormLayout;
    column->addLayout(form);
    addCounterRow(form, counters[1], "Horizontal speed");
    addCounterRow(form, counters[0], "Vertical speed");
    addCounterRow(form, counters[2], "Pause after click");
    column->addWidget(
        makeCheckBox(PointerBox, localizedString("Pointer follows the sight"), rootView));
    column->addWidget(btnShowMore, 0, Qt::AlignLeft);
    auto* more = new QFormLayout(showMoreView);
    addCounterRow(more, counters[3], "Bar width");
    addCounterRow(more, counters[4], "Sight-view radius");
    addColorRow(more, barColor, "Bar colour");
    column->addWidget(showMoreView);
    column->addStretch(1);
}
