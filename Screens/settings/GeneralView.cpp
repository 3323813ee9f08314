#include "Screens/settings/GeneralView.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "Screens/AccessibleInterfaces.h"
#include "Screens/CommonFunctions.h"
#include "Screens/L102Language.h"
#include "Screens/LocalizedString.h"
#include "Screens/SharedObjects.h"
#include "Screens/ThemeColors.h"
#include "Screens/UIElementUtilities.h"
#include "Screens/settings/ButtonTitles.h"
#include "Screens/settings/PaneControls.h"
#include "platform/Platform.h"

QPointer<GeneralView> sharedGeneralView;

namespace {

constexpr int generalColorKind = 0;
const PaneDescription::Color toolbarColor{0, "barcolorSelectedIndex", "btnColor"};

struct LanguageButton {
    const char* code;
    const char* title;
};
const LanguageButton languageButtonRows[] = {
    {"da", "Dansk"}, {"en", "English"},  {"es", "Español"},   {"fr", "Français"},
    {"he", "עברית"}, {"it", "Italiano"}, {"pt", "Português"},
};

QLabel* heading(const char* text, QWidget* parent) {
    auto* label = new QLabel(localizedString(text), parent);
    label->setFont(settingsFont(15, true));
    return label;
}

// Buttons under their heading, one group for a screen reader.
QWidget* headedGroup(QLabel* heading, QLayout* buttons, QWidget* parent) {
    auto* group = new QWidget(parent);
    buttons->setContentsMargins(0, 0, 0, 0);
    group->setLayout(buttons);
    setGroupHeading(group, heading);
    return group;
}

PaneButton* lookButton(const QString& title, QWidget* parent) {
    auto* button = new PaneButton(parent);
    button->setCheckable(true);
    button->setFixedHeight(36);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->layer.cornerRadius = 5;
    button->setText(title);
    button->setProperty("title", title);
    return button;
}

}  // namespace

void setSelectedButtonLook(PaneButton* button) {
    button->layer.background = themeBlueColor();
    setButtonTitle(button, button->property("title").toString(), Qt::white);
    setButtonChosen(button, true);
    button->update();
}

void setPlainButtonLook(PaneButton* button) {
    button->layer.background = selectedBackgroundColor();
    button->setChecked(false);
    setButtonTitle(button, button->property("title").toString(), Qt::black);
    setButtonChosen(button, false);
    button->update();
}

int languageTagForCode(const QString& code) {
    for (int i = 0; i < int(std::size(languageButtonRows)); ++i)
        if (code == languageButtonRows[i].code) return GeneralView::FirstLanguage + i;
    return GeneralView::LastLanguage;
}

const std::array<GeneralView::ToolbarBox, 6>& GeneralView::toolbarBoxes() {
    // In the order the record is shown.
    static const std::array<ToolbarBox, 6> boxes{{
        {&GeneralView::xyToolbar, &GeneralModel::xyToolbar, "xyModeToolbar"},
        {&GeneralView::radarToolbar, &GeneralModel::radarToolbar, "radarModeToolbar"},
        {&GeneralView::handFreeToolbar, &GeneralModel::handFreeToolbar, "handFreeModeToolbar"},
        {&GeneralView::voiceToolbar, &GeneralModel::voiceToolbar, "voiceToolbar"},
        {&GeneralView::speechToolbar, &GeneralModel::speechToolbar, "speechToolbar"},
        {&GeneralView::keyBoardToolbar, &GeneralModel::keyBoardToolbar, "keyboardToolbar"},
    }};
    return boxes;
}

GeneralView::GeneralView(QWidget* parent)
    : SettingsPane({.entity = GeneralModel::entityName,
                    .checkBoxes = {{EnableLog, "enableLog"}},
                    .colorKind = generalColorKind,
                    .comboKind = 1,
                    .colors = {toolbarColor},
                    .hasShowMore = false},
                   parent) {
    setObjectName("GeneralView");
    rootView->setObjectName("generalV");
    auto* column = new QVBoxLayout(rootView);
    column->setContentsMargins(24, 12, 24, 12);
    column->setSpacing(8);

    auto* modesHeading = heading("Start in mode", rootView);
    column->addWidget(modesHeading);
    auto* modes = new QHBoxLayout;
    const struct {
        QPointer<PaneButton> GeneralView::*field;
        int tag;
        const char* title;
    } modeRows[] = {
        {&GeneralView::standardModeBtn, StandardMode, "Standard Mouse"},
        {&GeneralView::handFreeBtn, HandsFreeMode, "Handfree Mode"},
        {&GeneralView::xyMouseBtn, XYMode, "X Y mouse"},
        {&GeneralView::radarMouseBtn, RadarMode, "Radar Mouse"},
    };
    for (const auto& row : modeRows) {
        auto* button = lookButton(localizedString(row.title), rootView);
        setButtonRole(button, ButtonRole::choice);
        setTag(button, row.tag);
        connect(button, &QPushButton::clicked, this, [this, button] { selectPointerMode(button); });
        modes->addWidget(button);
        this->*row.field = button;
    }
    column->addWidget(headedGroup(modesHeading, modes, rootView));

    auto* languagesHeading = heading("Language", rootView);
    column->addWidget(languagesHeading);
    auto* languages = new QHBoxLayout;
    for (int i = 0; i < int(languageButtons.size()); ++i) {
        auto* button = lookButton(languageButtonRows[i].title, rootView);
        setButtonRole(button, ButtonRole::choice);
        setTag(button, FirstLanguage + i);
        connect(button, &QPushButton::clicked, this,
                [this, button] { confirmLanguageChange(button); });
        languages->addWidget(button);
        languageButtons[i] = button;
    }
    column->addWidget(headedGroup(languagesHeading, languages, rootView));

    auto* options = new QGridLayout;
    options->addWidget(heading("Toolbar color", rootView), 0, 0);
    options->addWidget(makeColorControl(toolbarColor, rootView, localizedString("Toolbar color")),
                       0, 1);
    StartCheckBox = new QCheckBox(localizedString("Start at login"), rootView);
    setTag(StartCheckBox, StartAtLogin);
    StartCheckBox->setFont(settingsFont(14));
    StartCheckBox->setFocusPolicy(Qt::NoFocus);
    connect(StartCheckBox, &QCheckBox::clicked, this, [this] { toggleStartAtLogin(); });
    options->addWidget(StartCheckBox, 1, 0);
    enableCheckBox = makeCheckBox(EnableLog, localizedString("Enable log"), rootView);
    options->addWidget(enableCheckBox, 1, 1);
    options->setColumnStretch(2, 1);
    column->addLayout(options);

    auto* itemsHeading = heading("Status bar items", rootView);
    column->addWidget(itemsHeading);
    auto* items = new QGridLayout;
    const char* itemTitles[] = {"X Y mouse",     "Radar Mouse", "Handfree Mode",
                                "Voice Control", "Speech",      "Keyboard"};
    for (std::size_t i = 0; i < toolbarBoxes().size(); ++i) {
        const auto& box = toolbarBoxes()[i];
        auto* button = lookButton(localizedString(itemTitles[i]), rootView);
        connect(button, &QPushButton::clicked, this, [this, &box] { applyToolbarCheckbox(box); });
        items->addWidget(button, int(i / 3), int(i % 3));
        this->*box.button = button;
    }
    column->addWidget(headedGroup(itemsHeading, items, rootView));

    resetButton = new PaneButton(rootView);
    resetButton->setFixedHeight(36);
    resetButton->layer.background = accentRedColor();
    resetButton->layer.cornerRadius = 5;
    resetButton->setCursor(Qt::PointingHandCursor);
    const QString resetTitle = localizedString("Reset to default settings");
    resetButton->setMinimumWidth(QFontMetrics(settingsFont(14)).horizontalAdvance(resetTitle) + 32);
    setButtonTitle(resetButton, resetTitle, Qt::white);
    connect(resetButton, &QPushButton::clicked, this, [this] { confirmResetToDefaults(); });
    column->addWidget(resetButton, 0, Qt::AlignLeft);
    column->addStretch(1);
}

std::array<PaneButton*, 4> GeneralView::modeButtons() const {
    return {standardModeBtn, handFreeBtn, xyMouseBtn, radarMouseBtn};
}

std::shared_ptr<GeneralModel> GeneralView::generalModel() const {
    return std::dynamic_pointer_cast<GeneralModel>(record());
}

void GeneralView::showEvent(QShowEvent* event) {
    SettingsPane::showEvent(event);
    setUpControls();
}

void GeneralView::setUpControls() {
    clearModeButtons();
    clearLanguageButtons();
    applyGeneralModel();
}

void GeneralView::clearModeButtons() {
    for (auto* button : modeButtons()) setPlainButtonLook(button);
    for (const auto& box : toolbarBoxes()) setPlainButtonLook(this->*box.button);
}

void GeneralView::clearLanguageButtons() {
    for (auto& button : languageButtons) setPlainButtonLook(button);
}

void GeneralView::applyGeneralModel() {
    const auto model = generalModel();
    if (!model) return;
    StartCheckBox->setChecked(model->windowStartUp != 0);
    // The language in use, not the stored tag: they differ until the restart.
    if (auto* language =
            findControl<PaneButton>(this, languageTagForCode(L102Language::currentLanguage())))
        setSelectedButtonLook(language);
    for (auto* button : modeButtons())
        if (tagOf(button) == model->mouseBtnTag) setSelectedButtonLook(button);
    const auto& hub = sharedCommonFunctions().generalKBModel;
    for (const auto& box : toolbarBoxes()) {
        if (!hub || !((*hub).*box.flag)) continue;
        (this->*box.button)->setChecked(true);
        setSelectedButtonLook(this->*box.button);
    }
}

void GeneralView::selectPointerMode(PaneButton* sender) {
    for (auto* button : modeButtons()) setPlainButtonLook(button);
    if (const auto model = generalModel()) model->mouseBtnTag = tagOf(sender);
    sender->setChecked(true);
    setSelectedButtonLook(sender);
    platform::settingsStore().save();
}

void GeneralView::toggleStartAtLogin() {
    const bool on = StartCheckBox->isChecked();
    const bool done = on ? UIElementUtilities::addToLoginItemsOfUiElement()
                         : UIElementUtilities::deleteFromLoginItems();
    if (!done) {
        // The box and the record keep saying what the session will really do.
        StartCheckBox->setChecked(!on);
        sharedCommonFunctions().showAlert(
            localizedString("Start at login"),
            localizedString(on ? "The program could not be added to the programs that start at "
                                 "login: its autostart entry could not be written."
                               : "The program could not be removed from the programs that start "
                                 "at login: its autostart entry could not be deleted."),
            false, informationAlertType);
    }
    if (const auto model = generalModel())
        model->windowStartUp = StartCheckBox->isChecked() ? 1 : 0;
    platform::settingsStore().save();
}

void GeneralView::applyToolbarCheckbox(const ToolbarBox& box) {
    auto* button = (this->*box.button).data();
    const bool on = button->isChecked();
    if (on)
        setSelectedButtonLook(button);
    else
        setPlainButtonLook(button);
    if (const auto& hub = sharedCommonFunctions().generalKBModel) (*hub).*box.flag = on;
    platform::settingsStore().save();
    platform::notifications().post(box.notification);
}

void GeneralView::colorStored(int) {
    platform::notifications().post("generalNotification");
}

void GeneralView::mousePressEvent(QMouseEvent* event) {
    closeColorPickerPopover();
    SettingsPane::mousePressEvent(event);
}

void GeneralView::confirmResetToDefaults() {
    sharedGeneralView = this;
    sharedCommonFunctions().showAlert(localizedString("Reset"),
                                      localizedString("Do you want to reset to default setting?"),
                                      true, 1);
}
