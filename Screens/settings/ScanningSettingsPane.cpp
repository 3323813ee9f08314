#include "Screens/settings/ScanningSettingsPane.h"

#include "Screens/LocalizedString.h"

ScanningSettingsPane::ScanningSettingsPane(PaneDescription description, const char* firstSpeed,
                                           const char* secondSpeed, QWidget* parent)
    : SettingsPane(description, parent),
      column(new QVBoxLayout(rootView)),
      speeds_{description.counters[0].attribute, description.counters[1].attribute} {
    const auto& counters = description.counters;
    column->setContentsMargins(16, 12, 16, 12);
    auto* form = new QFormLayout;
    column->addLayout(form);
    addCounterRow(form, counters[0], firstSpeed);
    addCounterRow(form, counters[1], secondSpeed);
    addCounterRow(form, counters[2], "Pause after click");
    column->addWidget(
        makeCheckBox(pointerBox, localizedString("Pointer follows the sight"), rootView));
    column->addWidget(btnShowMore, 0, Qt::AlignLeft);
    auto* more = new QFormLayout(showMoreView);
    addCounterRow(more, counters[3], "Bar width");
    addCounterRow(more, counters[4], "Sight-view radius");
    addColorRow(more, description.colors.front(), "Bar colour");
    column->addWidget(showMoreView);
    column->addStretch(1);
}

void ScanningSettingsPane::counterStepped(const PaneCounter& counter, bool changed) {
    if (changed && (counter.attribute == speeds_[0] || counter.attribute == speeds_[1]))
        speedChanged();
}
