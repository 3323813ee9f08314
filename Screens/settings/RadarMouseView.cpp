#include "Screens/settings/RadarMouseView.h"

#include <QHBoxLayout>
#include <tuple>

#include "Screens/CommonFunctions.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/Radar/RadarController.h"
#include "Screens/SharedObjects.h"
#include "Screens/VoiceCommandEnum.h"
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
    : ScanningSettingsPane({.entity = RadarMouseModel::entityName,
                            .counters = counters,
                            .checkBoxes = {{pointerBox, "pointerFollowSight"}},
                            .colorKind = 4,
                            .comboKind = 1,
                            .colors = {barColor},
                            .customComboDrop = PaneDescription::noColor},
                           "Angular speed", "Axial speed", parent) {
    setObjectName("RadarMouseView");
    auto* pivots = new QHBoxLayout;
    column->insertLayout(0, pivots);
    for (auto [field, tag, title] :
         {std::tuple{&RadarMouseView::btnUpper, int(TopLeftPivot), "Top left corner"},
          std::tuple{&RadarMouseView::btnWindow, int(CentrePivot), "Screen centre"}}) {
        auto* button = makeChoiceButton(tag, localizedString(title), rootView);
        connect(button, &QPushButton::clicked, this, [this, tag] { radarBtnAction(tag); });
        pivots->addWidget(button);
        this->*field = button;
    }
    resetPositionButtons();
}

void RadarMouseView::showEvent(QShowEvent* event) {
    SettingsPane::showEvent(event);
    resetPositionButtons();
    const int stored = record() ? record()->value("radarPositionTag").toInt() : TopLeftPivot;
    highlightPositionButton(stored == CentrePivot ? CentrePivot : TopLeftPivot);
}

void RadarMouseView::resetPositionButtons() {
    for (auto* button : {btnUpper.data(), btnWindow.data()}) markChoice(button, false);
}

void RadarMouseView::highlightPositionButton(int tag) {
    if (auto* button = findControl<PaneButton>(this, tag)) markChoice(button, true);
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

void RadarMouseView::speedChanged() {
    if (radarModeOn && radarWindowController && radarWindowController->contentViewController())
        radarWindowController->contentViewController()->speedsChanged();
}
