// The keyboard pane of the settings window: the on-screen keyboard's zoom, layout and automatic
// opening, saved at once and announced to the keyboard.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <iostream>

#include "Screens/AccessibleInterfaces.h"
#include "Screens/CommonFunctions.h"
#include "Screens/InputSourceSelection.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/ThemeColors.h"
#include "Screens/settings/ButtonTitles.h"
#include "Screens/settings/KeyboardSettingVC.h"
#include "Screens/settings/PaneControls.h"
#include "Screens/settings/SettingsPane.h"
#include "platform/Platform.h"

namespace {

// The layout buttons' tags: tag - 100 indexes the hub's keyboard layouts.
constexpr int firstLayoutTag = 100;
const char* const layoutTitles[] = {"Danish", "Hebrew", "US", "Portuguese", "French"};
// The string-table key of a fixed text of the pane, so that the texts follow a language applied
// after the pane was built.
const char* const textKeyProperty = "textKey";

}  // namespace

const PaneCounter& KeyboardSettingVC::widthCounter() {
    static const PaneCounter counter{WidthDown,
                                     "widthZoom",
                                     75,
                                     150,
                                     5,
                                     0,
                                     "width",
                                     "Keyboard width decrease button",
                                     "Keyboard width increase button"};
    return counter;
}

const PaneCounter& KeyboardSettingVC::heightCounter() {
    static const PaneCounter counter{HeightDown,
                                     "heightZoom",
                                     75,
                                     150,
                                     5,
                                     0,
                                     "height",
                                     "Keyboard height decrease button",
                                     "Keyboard height increase button"};
    return counter;
}

void KeyboardSettingVC::buildKeyboardPane() {
    auto* column = new QVBoxLayout(layoutView);
    column->setContentsMargins(24, 16, 24, 16);
    auto* title = new PaneButton(layoutView);
    title->setFixedHeight(32);
    setBoldButtonTitle(title, localizedString("Keyboard"), themeBlueColor(), 18);
    title->setProperty(textKeyProperty, "Keyboard");
    setButtonRole(title, ButtonRole::heading);
    column->addWidget(title);

    auto* grid = new QGridLayout;
    const auto addCounter = [&](const PaneCounter& counter, const char* caption, int row,
                                QPointer<LayerView>& background, QPointer<PaneButton>& down,
                                QPointer<QLabel>& text, QPointer<PaneButton>& up) {
        auto* label = new QLabel(localizedString(caption), layoutView);
        label->setFont(settingsFont(14));
        label->setProperty(textKeyProperty, caption);
        const bool width = &counter == &widthCounter();
        background = makeCounterView(counter, layoutView, [this, width](int tag) {
            width ? stepWidthZoom(tag) : stepHeightZoom(tag);
        });
        down = findControl<PaneButton>(background, counter.downTag);
        text = findControl<QLabel>(background, counter.downTag);
        up = findControl<PaneButton>(background, counter.downTag + 1);
        label->setBuddy(background);
        grid->addWidget(label, row, 0);
        grid->addWidget(background, row, 1);
    };
    addCounter(widthCounter(), "Width (%)", 0, weightBackgroundLbl, widthUpBtn, widthText,
               widthDownBtn);
    addCounter(heightCounter(), "Height (%)", 1, heightBackgroundLbl, heightUpBtn, heightText,
               heightDownBtn);
    grid->setColumnStretch(2, 1);
    column->addLayout(grid);

    auto* layouts = new QHBoxLayout;
    QPointer<PaneButton>* buttons[] = {&btnLayout1, &btnLayout2, &btnLayout3, &btnLayout4,
                                       &btnLayout5};
    for (int i = 0; i < 5; ++i) {
        auto* button = new PaneButton(layoutView);
        const int tag = firstLayoutTag + i;
        setTag(button, tag);
        button->setObjectName(layoutTitles[i]);
        button->setFixedHeight(40);
        button->layer.cornerRadius = 5;
        button->setCursor(Qt::PointingHandCursor);
        setButtonRole(button, ButtonRole::choice);
        connect(button, &QPushButton::clicked, this, [this, tag] { selectKeyboardLayout(tag); });
        layouts->addWidget(button);
        *buttons[i] = button;
        resetLayoutButton(button);
    }
    column->addLayout(layouts);

    autoKeyboardCheckBox = new QCheckBox(
        localizedString("Open the keyboard when a text field is clicked"), layoutView);
    autoKeyboardCheckBox->setProperty(textKeyProperty,
                                      "Open the keyboard when a text field is clicked");
    setTag(autoKeyboardCheckBox, AutoKeyboard);
    autoKeyboardCheckBox->setFont(settingsFont(14));
    autoKeyboardCheckBox->setFocusPolicy(Qt::NoFocus);
    connect(autoKeyboardCheckBox, &QCheckBox::clicked, this,
            [this] { toggleAutoKeyboard(AutoKeyboard); });
    column->addWidget(autoKeyboardCheckBox);
    column->addStretch(1);
}

void KeyboardSettingVC::retitleKeyboardPane() {
    for (auto* text : layoutView->findChildren<QLabel*>())
        if (const auto key = text->property(textKeyProperty); key.isValid())
            text->setText(localizedString(key.toString()));
    for (auto* button : layoutView->findChildren<QAbstractButton*>())
        if (const auto key = button->property(textKeyProperty); key.isValid())
            button->setText(localizedString(key.toString()));
}

void KeyboardSettingVC::resetLayoutButton(PaneButton* button) {
    button->setChecked(false);
    button->layer.background = selectedBackgroundColor();
    setButtonTitle(button, localizedString(button->objectName()), Qt::black);
    setButtonChosen(button, false);
    button->update();
}

void KeyboardSettingVC::applyKeyboardSettings() {
    if (!settingsKBModal) return;
    const auto show = [](const PaneCounter& counter, int& count, int stored, QLabel* text,
                         PaneButton* down, PaneButton* up) {
        count = stored;
        text->setText(counter.format(count));
        counterValueChanged(text);
        down->setVisible(!counter.atLower(count));
        up->setVisible(!counter.atUpper(count));
    };
    show(heightCounter(), heightCount, settingsKBModal->heightZoom, heightText, heightUpBtn,
         heightDownBtn);
    show(widthCounter(), widthCount, settingsKBModal->widthZoom, widthText, widthUpBtn,
         widthDownBtn);
    autoKeyboardCheckBox->setChecked(settingsKBModal->autoKeyboard != 0);
    for (auto* button : {btnLayout1.data(), btnLayout2.data(), btnLayout3.data(), btnLayout4.data(),
                         btnLayout5.data()}) {
        if (tagOf(button) != settingsKBModal->layoutBtnTag) {
            resetLayoutButton(button);
            continue;
        }
        button->layer.background = themeBlueColor();
        setButtonTitle(button, localizedString(button->objectName()), Qt::white);
        setButtonChosen(button, true);
        button->update();
    }
}

void KeyboardSettingVC::stepZoom(const PaneCounter& counter, int tag, int& count, QLabel* text,
                                 PaneButton* down, PaneButton* up, ZoomAttribute attribute) {
    if (tag == counter.downTag || tag == counter.downTag + 1) {
        // At a bound the value stays, is not printed, and is written again.
        if (const int stepped = int(counter.stepped(count, tag == counter.downTag + 1));
            stepped != count) {
            count = stepped;
            text->setText(counter.format(count));
            counterValueChanged(text);
            std::cout << counter.name << "Count== " << count << std::endl;
            down->setVisible(!counter.atLower(count));
            up->setVisible(!counter.atUpper(count));
        }
        if (settingsKBModal) (*settingsKBModal).*attribute = count;
    }
    platform::settingsStore().save();
    platform::notifications().post("keyboardSizeFromSettings");
}

void KeyboardSettingVC::stepWidthZoom(int tag) {
    stepZoom(widthCounter(), tag, widthCount, widthText, widthUpBtn, widthDownBtn,
             &SettingsKeyboardModal::widthZoom);
}

void KeyboardSettingVC::stepHeightZoom(int tag) {
    stepZoom(heightCounter(), tag, heightCount, heightText, heightUpBtn, heightDownBtn,
             &SettingsKeyboardModal::heightZoom);
}

void KeyboardSettingVC::selectKeyboardLayout(int tag) {
    std::cout << tag << std::endl;
    auto& hub = sharedCommonFunctions();
    const int index = tag - firstLayoutTag;
    if (index < 0 || index >= hub.keyboardLayouts.size()) return;
    // The pane only asks; the keyboard selects the input source when it types.
    if (!selectInputSource(hub.keyboardLayouts[index], false)) {
        hub.showAlert(localizedString("Enable Keyboard!"),
                      localizedString("Please add keyboard layouts"), true, 3);
        return;
    }
    if (settingsKBModal) settingsKBModal->layoutBtnTag = tag;
    applyKeyboardSettings();
    platform::settingsStore().save();
    platform::notifications().post("KeyboardLangChnage");
}

void KeyboardSettingVC::toggleAutoKeyboard(int tag) {
    if (tag == AutoKeyboard) {
        const bool on = autoKeyboardCheckBox->isChecked();
        if (settingsKBModal) settingsKBModal->autoKeyboard = on ? 1 : 0;
        autoKeyboardOn = on;
    }
    platform::settingsStore().save();
}

void KeyboardSettingVC::resetKeyboardSettings() {
    // The reset has made the new records; the pane takes its own again and shows it.
    loadRecords();
    styleKeyboardPane();
    applyKeyboardSettings();
}
