#include "Screens/ViewController.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QShowEvent>

#include <iostream>

#include "Screens/AccessibleInterfaces.h"
#include "Screens/CommonFunctions.h"
#include "Screens/Icons.h"
#include "Screens/L102Language.h"
#include "Screens/LocalizedString.h"
#include "Screens/MainStoryboard.h"
#include "Screens/ModeState.h"
#include "Screens/ScreenGeometry.h"
#include "Screens/SharedObjects.h"
#include "Screens/ThemeColors.h"
#include "Screens/TintedImage.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/settings/KeyboardSettingVC.h"
#include "Screens/settings/SettingWindowController.h"
#include "Screens/voice/VoiceDictaion.h"
#include "platform/Platform.h"
#include "platform/images/IconCache.h"
#include "platform/screenreader/ScreenReader.h"

namespace {

// Each button: its outlet, its name (which is also its image's) and its action.
struct ButtonEntry {
    QPointer<QToolButton> ViewController::*outlet;
    const char* name;
    const char* image;
    // What a screen reader says: the buttons show only their images.
    const char* title;
    void (ViewController::*action)(QToolButton*);
    // The mode and window buttons are on or off; help and quit only act.
    ButtonRole role = ButtonRole::toggle;
};

const ButtonEntry buttonTable[] = {
    {&ViewController::handsFreeModeBtn, "handsFreeModeBtn", "handsFreeMode", "Handfree Mode",
     &ViewController::handsFreeMode_Action},
    {&ViewController::xyModeBtn, "xyModeBtn", "xyMode", "X Y mouse",
     &ViewController::xyMode_Action},
    {&ViewController::radaraModeBtn, "radaraModeBtn", "radarMode", "Radar Mouse",
     &ViewController::radarMode_Action},
    {&ViewController::microphoneBtn, "microphoneBtn", "microphone", "Voice Control",
     &ViewController::moicrophone_Action},
    {&ViewController::speechOverBtn, "speechOverBtn", "speechOver", "Speech Over",
     &ViewController::speechOver_Action},
    {&ViewController::keyboardBtn, "keyboardBtn", "keyboard", "Keyboard",
     &ViewController::keyboard_Action},
    {&ViewController::settingBtn, "settingBtn", "setting", "Setting",
     &ViewController::setting_Action},
    {&ViewController::helpBtn, "helpBtn", "help", "Help", &ViewController::help_Action,
     ButtonRole::action},
    {&ViewController::closeBtn, "closeBtn", "close", "Close App", &ViewController::close_Action,
     ButtonRole::action},
};

constexpr int iconSize = 40;

}  // namespace

ViewController::ViewController() {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    for (const auto& entry : buttonTable) {
        auto* button = new QToolButton(this);
        button->setObjectName(entry.name);
        button->setProperty("imageName", entry.image);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(QSize(iconSize, iconSize));
        button->setAccessibleName(localizedString(entry.title));
        setButtonRole(button, entry.role);
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this,
                [this, button, action = entry.action] { (this->*action)(button); });
        this->*entry.outlet = button;
        layout->addWidget(button);
    }
    viewDidLoad();
}

ViewController::~ViewController() = default;

ViewController* ViewController::instantiateFromStoryboard() {
    auto* controller = mainStoryboard().instantiate<ViewController>("ViewController");
    if (!controller) qFatal("Why cant i find ViewController? - Check Main.storyboard");
    return controller;
}

std::vector<QToolButton*> ViewController::buttons() const {
    std::vector<QToolButton*> all;
    for (const auto& entry : buttonTable) all.push_back(this->*entry.outlet);
    return all;
}

void ViewController::viewDidLoad() {
    observers_.clear();
    auto& center = platform::notifications();
    auto observe = [&](const char* name, std::function<void()> reaction) {
        observers_.push_back(center.addObserver(name, [reaction](auto&) { reaction(); }));
    };
    observe("SettingCloser", [this] { setSelectedOn(settingBtn, false); });
    observe("VoiceOnOff", [this] { setSelectedOn(microphoneBtn, voiceCommandsOn); });
    observe("generalNotification", [this] { retintButtons(); });
    observe("SpeechOverOnOff", [this] {
        if (speechOverOn) {
            if (handsFreeModeOn) handsFreeEnded();
            setSelectedOn(speechOverBtn, true);
        } else {
            setSelectedOn(speechOverBtn, false);
        }
    });
    observe("KeyboardOnOff", [this] { setSelectedOn(keyboardBtn, keyboardShown); });
    observe("resetCameraIcon", [this] {
        if (handsFreeModeOn) handsFreeEnded();
    });
    // The toolbar that loaded last owns the mode switch.
    sharedCommonFunctions().completionHandler = [self = QPointer<ViewController>(this)](
                                                    bool on, VoiceCommandEnum command, bool group) {
        if (self) self->handleToolbarCommand(on, command, group);
    };
}

void ViewController::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    viewWillAppear();
    viewDidAppear();
}

void ViewController::viewWillAppear() {
    styleToolbar();
    // Each showing has a toolbar of its own: it shows a settings window opened before it.
    setSelectedOn(settingBtn, settingsWindowShown());
    const auto reading = platform::screenReader().isEnabled();
    if (reading) {
        isVoiceOver = *reading;
    } else {
        isVoiceOver = false;
        speechOverOn = false;
    }
    syncButtons();
    double width = screenSize().width();
    if (dockSize() >= 25 && dockPosition() != 0) width -= dockSize();
    setFixedSize(QSize(int(width - 20), 60));
}

void ViewController::viewDidAppear() {
    setLayoutDirection(L102Language::currentLanguage() == "he" ? Qt::RightToLeft : Qt::LeftToRight);
}

void ViewController::tintButton(QToolButton* button, bool selected) {
    if (!button) return;
    const auto color = selected ? sharedStanderdMouse().selectedToolbarColor() : themeBlueColor();
    const auto image = iconNamed(button->property("imageName").toString(), iconSize * 2);
    button->setIcon(platform::iconForImage(tintedImage(image, color)));
}

void ViewController::setSelectedOn(QToolButton* button, bool on) {
    tintButton(button, on);
    if (button) button->setChecked(on);
}

void ViewController::styleToolbar() {
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, lightBackgroundColor());
    setPalette(background);
    for (auto* button : buttons()) tintButton(button, false);
}

void ViewController::syncButtons() {
    auto& standardMouse = sharedStanderdMouse();
    if (radarModeOn) setSelectedOn(radaraModeBtn, true);
    if (handsFreeModeOn) {
        setSelectedOn(handsFreeModeBtn, true);
        standardMouse.showHandsFreeOverlays();
    } else {
        setSelectedOn(handsFreeModeBtn, false);
        standardMouse.showStandardOverlays();
    }
    setSelectedOn(xyModeBtn, xyModeOn);
    const auto& voiceRecord = sharedCommonFunctions().voiceCommandModel;
    if (!voiceCommandsOn && voiceRecord && voiceRecord->enableVoice == 1) voiceCommandsOn = true;
    setSelectedOn(microphoneBtn, voiceCommandsOn);
    if (isVoiceOver) speechOverOn = true;
    setSelectedOn(speechOverBtn, isVoiceOver);
    setSelectedOn(keyboardBtn, keyboardShown);
    // Closed from the toolbar: a fresh settings content fades out, as the window did.
    if (isSettingsOver) fadeOutSettingsView(new KeyboardSettingVC);
}

void ViewController::fadeOutSettingsView(QWidget* view) {
    constexpr double fadeSeconds = 0.5;
    auto* effect = new QGraphicsOpacityEffect(view);
    view->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", view);
    fade->setDuration(int(fadeSeconds * 1000));
    fade->setEndValue(0.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    // The fade only paints; the program's clock ends the view.
    QPointer<QWidget> faded(view);
    platform::scheduler().post(platform::seconds(fadeSeconds), [faded] {
        if (faded) faded->deleteLater();
    });
}

void ViewController::retintButtons() {
    tintButton(settingBtn, true);
    for (auto* button :
         {handsFreeModeBtn.data(), xyModeBtn.data(), radaraModeBtn.data(), microphoneBtn.data(),
          speechOverBtn.data(), keyboardBtn.data(), helpBtn.data(), closeBtn.data()})
        tintButton(button, button && button->isChecked());
    if (settingBtn) settingBtn->setChecked(true);
}

void ViewController::hideKeyboardAndButton() {
    if (keyboardShown) sharedCommonFunctions().hideKeyboard();
    setSelectedOn(keyboardBtn, false);
}

bool ViewController::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QToolButton*>(watched);
    if (button && event->type() == QEvent::Enter) mouseEntered(button);
    if (button && event->type() == QEvent::Leave) mouseExited(button);
    return QWidget::eventFilter(watched, event);
}

// Hovering never activates the toolbar's window: the user's application keeps the focus.
void ViewController::mouseEntered(QToolButton* button) {
    button->setCursor(Qt::PointingHandCursor);
    tintButton(button, true);
}

void ViewController::mouseExited(QToolButton* button) {
    button->unsetCursor();
    tintButton(button, button->isChecked());
}

void ViewController::stopVoicePointerMotion() {
    if (voiceCommandsOn) sharedVoiceDictaion().stopPointerMotion();
}
