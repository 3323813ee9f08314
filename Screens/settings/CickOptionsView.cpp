#include "Screens/settings/CickOptionsView.h"

#include <QFontMetrics>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "Screens/AccessibleInterfaces.h"
#include "Screens/LocalizedString.h"
#include "Screens/SharedObjects.h"
#include "Screens/ThemeColors.h"
#include "Screens/settings/ButtonTitles.h"
#include "model/ClickOptionModel.h"
#include "platform/Platform.h"

namespace {

const PaneCounter clickCounters[] = {
    {CickOptionsView::Size, "visualSize", 10, 60, 1, 0, "size", "Visual size decrease button",
     "Visual size increase button"},
    {CickOptionsView::Dwell, "dwellClick", 1.0, 10.0, 0.5, 1, "dwell",
     "Dwell timeout before click decrease button", "Dwell timeout before click increase button"},
    {CickOptionsView::Position, "positionPixel", 5, 100, 1, 0, "position",
     "Position threshold decrease button", "Position threshold increase button"},
};

constexpr int clickColorKind = 5;
const PaneDescription::Color feedbackColor{0, "barcolorSelectedIndex", "btnColor"};

QLabel* caption(const char* text, QWidget* parent) {
    auto* label = new QLabel(localizedString(text), parent);
    label->setFont(settingsFont(14));
    return label;
}

}  // namespace

std::span<const PaneCounter> CickOptionsView::counters() {
    return clickCounters;
}

CickOptionsView::CickOptionsView(QWidget* parent)
    : SettingsPane({.entity = ClickOptionModel::entityName,
                    .counters = {std::begin(clickCounters), std::end(clickCounters)},
                    .checkBoxes = {{Visual, "visualEffect"},
                                   {Check, "check"},
                                   {Repeat, "allowRepeatClick"},
                                   {MouseClick, "allowMouseClick"}},
                    .colorKind = clickColorKind,
                    .comboKind = 1,
                    .colors = {feedbackColor}},
                   parent) {
    setObjectName("CickOptionsView");
    rootView->setObjectName("clickview");
    auto* column = new QVBoxLayout(rootView);
    column->setContentsMargins(24, 16, 24, 16);
    auto* title = new PaneButton(rootView);
    title->setFixedHeight(32);
    setBoldButtonTitle(title, localizedString("Click Options"), themeBlueColor(), 18);
    setButtonRole(title, ButtonRole::heading);
    column->addWidget(title);

    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(makeCheckBox(Visual, localizedString("Visual feedback"), rootView));
    form->addRow(caption("Dwell timeout before click", rootView),
                 makeCounter(clickCounters[1], rootView));
    form->addRow(caption("Position threshold", rootView), makeCounter(clickCounters[2], rootView));
    form->addRow(makeCheckBox(Repeat, localizedString("Allow repeated clicks"), rootView));
    form->addRow(makeCheckBox(MouseClick, localizedString("Allow mouse clicks"), rootView));
    column->addLayout(form);
    // Wide enough for the longer of its two titles.
    btnShowMore->setMinimumWidth(
        QFontMetrics(settingsFont(14)).horizontalAdvance(localizedString("Show less options")) +
        24);
    column->addWidget(btnShowMore, 0, Qt::AlignLeft);

    auto* more = new QFormLayout(showMoreView);
    more->setContentsMargins(0, 0, 0, 0);
    more->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    more->addRow(caption("Visual size", showMoreView), makeCounter(clickCounters[0], showMoreView));
    more->addRow(caption("Color", showMoreView),
                 makeColorControl(feedbackColor, showMoreView, localizedString("Color")));
    more->addRow(makeCheckBox(Check, localizedString("Extra click option"), showMoreView));
    column->addWidget(showMoreView);
    column->addStretch(1);
}

void CickOptionsView::counterStepped(const PaneCounter& counter, bool changed) {
    // The dwell clicker rereads the record on it and restarts with the new time.
    if (counter.downTag == Dwell && changed) platform::notifications().post("resetTimer");
}

void CickOptionsView::checkBoxToggled(int tag, bool on) {
    if (tag == MouseClick)
        platform::notifications().post(on ? "allowMouseClickOn" : "allowMouseClickOff");
}

void CickOptionsView::mousePressEvent(QMouseEvent* event) {
    closeColorPickerPopover();
    SettingsPane::mousePressEvent(event);
}
