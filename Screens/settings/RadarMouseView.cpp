#include "Screens/settings/RadarMouseView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Screens/CommonFunctions.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/ThemeColors.h"
#include "Screens/VoiceCommandEnum.h"
#include "Screens/settings/ButtonTitles.h"
#include "Screens/settings/PaneControls.h"
#include "model/RadarMouseModel.h"
#include "platform/Platform.h"

namespace {

const std::vector<PaneCounter> counters{
    {300, "angularCount", 1, 9, 1, 0, "angular", "Angular speed decrease button",
     "Angular speed increase button"},
    {302, "axialCount", 1, 9, 1, 0, "axial", "Axial speed decrease button",
     "Axial speed increase button"},
    {304, "pauseClickCount", 0.5, 3, 0.5, 1, "click", "Pause after click decrease button",
     "Pause after click increase button"},
    {306, "widthCount", 2, 10, 1, 0, "width", "Bar width decrease button",
     "Bar width increase button"},
    {308, "sightViewCount", 2, 20, 1, 0, "radius", "Sight-view radius decrease button",
     "Sight-view radius increase button"},
};

const PaneDescription::Color barColor{0, "barcolorSelectedIndex", "barColor"};

}  // namespace

RadarMouseView::RadarMouseView(QWidget* parent)
    : SettingsPane({.entity = RadarMouseModel::entityName,
                    .counters = counters,
                    .checkBoxes = {{PointerBox, "pointerFollowSight"}},
                    .colorKind = 4,
                    .comboKind = 1,
                    .colors = {barColor}},
                   parent) {
    setObjectName("RadarMouseView");
    auto* column = new QVBoxLayout(rootView);
    column->setContentsMargins(16, 12, 16, 12);
    auto* pivots = new QHBoxLayout;
    column->addLayout(pivots);
    const auto makePivot = [&](int tag, const char* title) {
        auto* button = new PaneButton(rootView);
        setTag(button, tag);
        button->setText(localizedString(title));
        button->setFixedHeight(32);
        button->layer.cornerRadius = 5;
        connect(button, &QPushButton::clicked, this, [this, tag] { radarBtnAction(tag); });
        pivots->addWidget(button);
        return button;
    };
    btnUpper = makePivot(TopLeftPivot, "Top left corner");
    btnWindow = makePivot(CentrePivot, "Screen centre");
    auto* form = new QFormLayout;
    column->addLayout(form);
    addCounterRow(form, counters[0], "Angular speed");
    addCounterRow(form, counters[1], "Axial speed");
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
    resetPositionButtons();
}

void RadarMouseView::showEvent(QShowEvent* event) {
    SettingsPane::showEvent(event);
    resetPositionButtons();
    const int stored = record() ? record()->value("radarPositionTag").toInt() : TopLeftPivot;
    highlightPositionButton(stored == CentrePivot ? CentrePivot : TopLeftPivot);
}

void RadarMouseView::resetPositionButtons() {
    for (auto* button : {btnUpper.data(), btnWindow.data()}) {
        button->layer.background = selectedBackgroundColor();
        setButtonTitle(button, button->text(), Qt::black);
        button->update();
    }
}

void RadarMouseView::highlightPositionButton(int tag) {
    auto* button = findControl<PaneButton>(this, tag);
    if (!button) return;
    button->layer.background = themeBlueColor();
    setButtonTitle(button, button->text(), Qt::white);
    button->update();
}

void RadarMouseView::radarBtnAction(int tag) {
    resetPositionButtons();
    highlightPositionButton(tag);
    if (record()) record()->setValue("radarPositionTag", tag);
    platform::settingsStore().save();
    // The radar reads its pivot only when it starts.
    const auto modeSwitch = sharedCommonFunctions().completionHandler;
    if (!radarModeOn || !modeSwitch) return;
    modeSwitch(true, VoiceCommandEnum::STOPMODE, true);
    modeSwitch(true, VoiceCommandEnum::RADARMODE, true);
}
