#include "Screens/settings/HandFreeMouseView.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/settings/OverlayNotifications.h"
#include "Screens/settings/PaneControls.h"
#include "model/HandsFreeModel.h"
#include "platform/Platform.h"
#include "platform/video/VideoDevices.h"

namespace {

// The keys are those of the string tables, "thhe" included.
const std::vector<PaneCounter> counters{
    {300, "horizontal", 10, 300, 10, 0, "horizontal", "Horizontal sensitivity decrease button",
     "Horizontal sensitivity increase button"},
    {302, "vertical", 10, 300, 10, 0, "vertical", "Vertical sensitivity decrease button",
     "Vertical sensitivity increase button"},
    {304, "starting", 1, 10, 1, 0, "starting",
     "Timeout before starting calibration decrease button",
     "Timeout before starting calibration increase button"},
    {306, "accepting", 1, 30, 1, 0, "accept",
     "Timeout before accepting thhe calibration decrease button",
     "Timeout before accepting thhe calibration increase button"},
    {310, "gridWidthCount", 1, 5, 1, 0, "gridWidth", "Grid width decrease button",
     "Grid width increase button"},
    {312, "barWidthCount", 2, 5, 1, 0, "barWidth", "XY bars width decrease button",
     "XY bars width increase button"},
    {314, "xySightViewCount", 0, 20, 1, 0, "xySight", "XY sight decrease button",
     "XY sight increase button"},
};

const PaneDescription::Color gridColor{HandFreeMouseView::GridColor, "gridColorSelectedIndex",
                                       "gridColor", 0};
const PaneDescription::Color barColor{HandFreeMouseView::XYBarColor, "xyColorSelectedIndex",
                                      "xyBarColor", 1};

// How the hands-free mode reads `webCamTag`: 100 is the first camera.
int webCamTagFor(int cameraIndex) {
    return cameraIndex == 0 ? 100 : cameraIndex;
}

}  // namespace

HandFreeMouseView::HandFreeMouseView(QWidget* parent)
    : SettingsPane({.entity = HandsFreeModel::entityName,
                    .counters = counters,
                    .checkBoxes = {{HandFreeBox, "handfreeMouse"},
                                   {AutoClickBox, "autoClick"},
                                   {GridBox, "gridVisible"},
                                   {XYBarBox, "xyBarVisible"}},
                    .colorKind = 2,
                    .colors = {gridColor, barColor},
                    .customComboDrop = HandFreeMouseView::XYBarColor},
                   parent) {
    setObjectName("HandFreeMouseView");
    auto* column = new QVBoxLayout(rootView);
    column->setContentsMargins(16, 12, 16, 12);
    auto* form = new QFormLayout;
    column->addLayout(form);
    addCounterRow(form, counters[0], "Horizontal sensitivity");
    addCounterRow(form, counters[1], "Vertical sensitivity");
    column->addWidget(makeCheckBox(HandFreeBox, localizedString("Show calibration"), rootView));
    column->addWidget(makeCheckBox(AutoClickBox, localizedString("Auto click"), rootView));
    auto* cameraRow = new QHBoxLayout;
    column->addLayout(cameraRow);
    for (int i = 0; i < cameraButtonCount; ++i) {
        auto* button = new PaneButton(rootView);
        button->setCheckable(true);
        button->setFixedHeight(32);
        button->layer.cornerRadius = 5;
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, i] { chooseCamera(i); });
        cameraRow->addWidget(button);
        cameraButtons[std::size_t(i)] = button;
    }
    cameraRow->addStretch(1);
    column->addWidget(btnShowMore, 0, Qt::AlignLeft);

    auto* more = new QVBoxLayout(showMoreView);
    more->setContentsMargins(0, 0, 0, 0);
    auto* timing = new QFormLayout;
    more->addLayout(timing);
    addCounterRow(timing, counters[2], "Timeout before starting calibration");
    addCounterRow(timing, counters[3], "Timeout before accepting the calibration");
    const auto makeGroup = [&](std::initializer_list<std::pair<int, const char*>> buttons,
                               void (HandFreeMouseView::*action)(int)) {
        auto* row = new QHBoxLayout;
        more->addLayout(row);
        std::vector<PaneButton*> made;
        for (const auto& [tag, title] : buttons) {
            auto* button = makeChoiceButton(tag, localizedString(title), showMoreView);
            connect(button, &QPushButton::clicked, this,
                    [this, action, tag = tag] { (this->*action)(tag); });
            row->addWidget(button);
            made.push_back(button);
        }
        return made;
    };
    auto cameraGroup = makeGroup({{DefaultCamera, "Default"}, {WebCamera, "Web cam"}},
                                 &HandFreeMouseView::werCamBtnAction);
    btnDefault = cameraGroup[0];
    btnWebCam = cameraGroup[1];
    auto tracking =
        makeGroup({{Manual, "Manual"}, {Automatic, "Automatic"}, {Configure, "Configure"}},
                  &HandFreeMouseView::trackingBtnAction);
    btnManual = tracking[0];
    btnAutomatic = tracking[1];
    btnConfigure = tracking[2];
    more->addWidget(makeCheckBox(GridBox, localizedString("Show grid"), showMoreView));
    auto* overlays = new QFormLayout;
    more->addLayout(overlays);
    addCounterRow(overlays, counters[4], "Grid width");
    addColorRow(overlays, gridColor, "Grid colour");
    more->addWidget(makeCheckBox(XYBarBox, localizedString("Show cross bars"), showMoreView));
    auto* bars = new QFormLayout;
    more->addLayout(bars);
    addCounterRow(bars, counters[5], "XY bars width");
    addCounterRow(bars, counters[6], "XY sight");
    addColorRow(bars, barColor, "XY bars colour");
    column->addWidget(showMoreView);
    column->addStretch(1);
}

void HandFreeMouseView::showEvent(QShowEvent* event) {
    SettingsPane::showEvent(event);
    applyGroupButtons();
    rebuildCameraButtons();
}

// Every counter press and colour choice reaches the open overlays.
void HandFreeMouseView::counterPressed() {
    postOverlayNotifications(findControl<QCheckBox>(this, GridBox),
                             findControl<QCheckBox>(this, XYBarBox));
}

void HandFreeMouseView::colorStored(int) {
    counterPressed();
}

void HandFreeMouseView::checkBoxToggled(int tag, bool on) {
    if (!handsFreeModeOn || (tag != GridBox && tag != XYBarBox)) return;
    auto& manager = sharedStanderdMouse();
    if (tag == GridBox)
        on ? manager.showGridWindow() : manager.closeGridWindow();
    else
        on ? manager.showXYBarWindow() : manager.closeXYBarWindow();
}

void HandFreeMouseView::rebuildCameraButtons() {
    const auto cameras = platform::cameras();
    const int stored = record() ? record()->value("webCamTag").toInt() : -1;
    for (std::size_t i = 0; i < cameraButtons.size(); ++i) {
        auto* button = cameraButtons[i].data();
        const bool shown = i < cameras.size() && int(i) < shownCameraButtons;
        button->setVisible(shown);
        if (!shown) continue;
        button->setText(QString::fromStdString(cameras[i].name));
        const bool chosen = webCamTagFor(int(i)) == stored || (i == 0 && stored == 0) ||
                            (i == 0 && cameras.size() == 1);
        button->setChecked(chosen);
        markChoice(button, chosen);
    }
}

void HandFreeMouseView::chooseCamera(int index) {
    // The list may have changed since it was shown: only a camera still there is chosen.
    const auto cameras = platform::cameras();
    if (index < 0 || std::size_t(index) >= cameras.size()) {
        rebuildCameraButtons();
        return;
    }
    if (record()) record()->setValue("webCamTag", webCamTagFor(index));
    platform::settingsStore().save();
    applyGroupButtons();
    rebuildCameraButtons();
}

void HandFreeMouseView::werCamBtnAction(int tag) {
    selectGroupButton(tag, "webCamTag");
    rebuildCameraButtons();
}

void HandFreeMouseView::trackingBtnAction(int tag) {
    selectGroupButton(tag, "trackingTag");
}

void HandFreeMouseView::selectGroupButton(int tag, const char* attribute) {
    if (record()) record()->setValue(attribute, tag);
    platform::settingsStore().save();
    applyGroupButtons();
}

void HandFreeMouseView::applyGroupButtons() {
    const struct {
        const char* attribute;
        std::vector<PaneButton*> buttons;
    } groups[] = {{"webCamTag", {btnDefault, btnWebCam}},
                  {"trackingTag", {btnManual, btnAutomatic, btnConfigure}}};
    for (const auto& group : groups) {
        const int stored = record() ? record()->value(group.attribute).toInt() : -1;
        for (auto* button : group.buttons) {
            markChoice(button, tagOf(button) == stored);
        }
    }
}
