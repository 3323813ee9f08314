#include "Applications/AppDelegate.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QPointer>
#include <QVariantMap>

#include <iostream>

#include "Custom Views/Categories/ColorPicker.h"
#include "Screens/AccessibleInterfaces.h"
#include "Screens/AppInitializer.h"
#include "Screens/ApplicationTermination.h"
#include "Screens/CommonFunctions.h"
#include "Screens/Icons.h"
#include "Screens/InputSourceSelection.h"
#include "Screens/L102Localizer.h"
#include "Screens/LanguageDefaults.h"
#include "Screens/LocalizedString.h"
#include "Screens/ModeState.h"
#include "Screens/SettingsAlerts.h"
#include "Screens/SharedObjects.h"
#include "Screens/ThemeColors.h"
#include "Screens/ToolbarClearance.h"
#include "Screens/TrustPrompt.h"
#include "Screens/ViewController.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/voice/VoiceDictaion.h"
#include "platform/Platform.h"
#include "platform/accessibility/Accessibility.h"
#include "platform/keyboard/InputSources.h"
#include "platform/settings/SettingsNotices.h"
#include "platform/status/StatusArea.h"

AppDelegate* sharedAppDelegate = nullptr;

void discardSharedInstances() {
    discardSharedAppInitializer();
    discardSharedStanderdMouse();
    discardSharedVoiceDictaion();
    discardSharedCommonFunctions();
}

namespace {

// How long the toolbar waits at the start for the tray to take its icon in.
constexpr platform::Duration iconPlacingWait = platform::seconds(1);

void writePreferences(const QString& suite, const QVariantMap& values) {
    auto* domain = platform::preferences().suite(suite);
    if (!domain) return;
    for (auto it = values.begin(); it != values.end(); ++it) domain->setValue(it.key(), it.value());
    domain->synchronize();
}

QString now() {
    return QDateTime::currentDateTime().toString(Qt::ISODate);
}

// The mode icons in their order: the global each fills, its image at set-up, its action and its
// accessibility label.
struct ModeItem {
    platform::StatusItem** item;
    const char* image;
    void (AppDelegate::*action)();
    const char* label;
};

const ModeItem modeItems[] = {
    {&xyStatusItem, "toolBarXYModeDeactive", &AppDelegate::XyModeToolBar, "X Y mouse"},
    {&radarStatusItem, "toolBarRadarModeDeactive", &AppDelegate::toggleRadarMode, "Radar Mouse"},
    {&handFreeStatusItem, "toolBarHandFreeModeDeactive", &AppDelegate::toggleHandFreeMode,
     "Handfree Mode"},
    {&voiceStatusItem, "toolBarVoiceDeactive", &AppDelegate::toggleVoice, "Voice Commands"},
    {&speechStatusItem, "toolBarSpeechDeactive", &AppDelegate::toggleSpeech, "Speech Over"},
    {&keyboardStatusItem, "toolBarKeyboardDeactive", &AppDelegate::toggleKeyboard, "Keyboard"},
};

}  // namespace

AppDelegate::AppDelegate()
    : statusItem(std::make_unique<platform::StatusItem>()),
      settingsAlerts_(std::make_unique<SettingsAlerts>()) {
    sharedAppDelegate = this;
    popoverHost = this;
    platform::StatusItem::imageProvider = [](const QString& name) { return iconNamed(name); };
    setTerminationReply([this](QObject*) {
        if (applicationShouldTerminate()) quitApplication();
    });
}

AppDelegate::~AppDelegate() {
    setTerminationReply(nullptr);
    for (const auto& mode : modeItems) *mode.item = nullptr;
    toolbarPopover = nullptr;
    colorPickerPopover = nullptr;
    if (sharedAppDelegate == this) sharedAppDelegate = nullptr;
    if (popoverHost == this) popoverHost = nullptr;
}

void AppDelegate::applicationDidFinishLaunching() {
    auto& store = platform::settingsStore();
    store.setUp("ROReduvudIvu");
    // Free only after this run went on with the defaults: the program starts again, so that
    // everything it set up at its start follows the user's settings.
    storeAvailableObserver_ =
        platform::notifications().addObserver(platform::settingsNotices::available, [](auto&) {
            std::cerr << "The settings store is free now; the program starts again on the "
                         "user's settings.\n";
            terminateApplicationAndRestart(nullptr);
        });
    waitingForStore_ = true;
    store.whenReady([self = QPointer<AppDelegate>(this)] {
        if (self) self->finishLaunching();
    });
}

void AppDelegate::finishLaunching() {
    waitingForStore_ = false;
    appAlreadyActive = true;
    sharedAppDelegate->currentInputSource = platform::inputSources().currentSource();
    appleLanguageAtInit = systemLocaleLanguage();
    setUpApp();
    writePreferences(platform::Preferences::globalDomain, {{"AppleShowScrollBars", "Always"}});
    auto& center = platform::notifications();
    enabledSourcesObserver_ =
        center.addObserver(platform::InputSources::enabledSourcesChangedNotification,
                           [this](auto&) { notifyForKeyboardEnabled(); });
    observers_.push_back(
        center.addObserver("com.apple.screenIsLocked", [this](auto&) { notifyForSystem(); }));
    observers_.push_back(center.addObserver("com.apple.screenIsUnlocked",
                                            [this](auto&) { notifyForUnlockedSystem(); }));
    sharedCommonFunctions();
    auto& defaults = platform::preferences().standard();
    if (!defaults.value("isAppLanguageSetUpComplete").toBool()) {
        // The toolbar shown at the start was made before the language was known: made again,
        // its buttons are read out in the language now applied.
        if (!appleLanguageAtInit.isEmpty() && applyLanguageDefaults(appleLanguageAtInit) &&
            toolbarPopover && toolbarPopover->isShown())
            showToolbarPopover();
        defaults.setValue("isAppLanguageSetUpComplete", true);
        defaults.synchronize();
    }
    if (auto* global = platform::preferences().suite(platform::Preferences::globalDomain))
        global->synchronize();
    selectInputSource("com.apple.keylayout.US", true);
}

void AppDelegate::applicationDidBecomeActive() {
    if (waitingForStore_) return;  // the launch sets the program up
    setUpApp();
}

void AppDelegate::setUpApp() {
    // Access found missing after the set-up ran (a desktop service slow to answer, say) only
    // asks for it again: running the set-up a second time would double every status item.
    if (!missingDesktopAccess().isEmpty()) {
        showTrustPrompt([this] { setUpApp(); });
        return;
    }
    closeTrustPrompt();
    if (!appAlreadyActive) return;
    appAlreadyActive = false;
    std::cout << "Updates come from the system's package manager." << std::endl;
    L102Localizer::exchangeLocalizationMethods();
    firstInitializer_ = std::make_unique<AppInitializer>();
    writePreferences("com.apple.speech.recognition.AppleSpeechRecognition.prefs",
                     {{"VisibleSRLocaleIdentifiers", QVariantMap{{"he_IL", 1},
                                                                 {"en_US", 1},
                                                                 {"pt_BR", 1},
                                                                 {"es_ES", 1},
                                                                 {"da_DK", 1},
                                                                 {"fr_FR", 1},
                                                                 {"it_IT", 1}}}});
    auto& hub = sharedCommonFunctions();
    hub.matchKeyboardLayout(currentInputSource);
    writePreferences("com.apple.VoiceOver4/default.plist",
                     {{"SCRConfigurationCursorTrackingVOToM", true},
                      {"SCRCUserDefaultsGroupingBehaviorGlobal", "SCRGroupIgnored"},
                      {"SCRCTrackpadCommanderEnabled", false},
                      {"SCRConfigurationCursorTrackingMToVO", false},
                      {"SCRCUserDefaultsCursorTrackingEnabled", false},
                      {"SCRVerbosity_SCRVerbosityLevel", "SCRVerbosityLow"},
                      {"SCRCategories_SCRCategorySystemWide_SCRSpeechLanguages_default_"
                       "SCRSpeechComponentSettings_SCRRateAsPercent",
                       30}});
    setUpStatusItems();
    if (hub.generalKBModel) languageTag = hub.generalKBModel->languageBtnTag;
    showToolbarPopover();
    sharedAppInitializer();
    restoreStartupMode();
    followStatusArea();
    // Told, not asked: the start-up mode already runs, and the alert is closed by its means.
    if (takeAccessibilityTurnedOn())
        hub.showAlert(localizedString("Accessibility turned on"),
                      localizedString("Corvane Accessibility turned on the desktop's accessibility "
                                      "support (AT-SPI), which it needs to work with other "
                                      "applications."),
                      false, -1);
}

void AppDelegate::followStatusArea() {
    statusAreaObserver_ =
        platform::notifications().addObserver(platform::StatusArea::availabilityChangedNotification,
                                              [this](auto&) { statusAreaChanged(); });
    if (platform::statusArea().isAvailable()) return;
    const auto message = localizedString(
        "No status area was found on this desktop, so the program's icons cannot be shown. The "
        "toolbar stays on screen; the icons appear as soon as a status area (system tray) "
        "starts.");
    std::cerr << message.toStdString() << std::endl;
    sharedCommonFunctions().showAlert(localizedString("No status area"), message, false, -1);
}

void AppDelegate::statusAreaChanged() {
    // Qt itself puts the shown icons into a host that arrives; the toolbar follows here.
    const bool available = platform::statusArea().isAvailable();
    if (!toolbar_) return;
    toolbar_->setPinned(!available);
    if (!available && !toolbar_->isShown()) showToolbarPopover();
}

void AppDelegate::setUpStatusItems() {
    statusItem->setImageNamed("StatusBarButtonImage");
    statusItem->setAccessibilityLabel(localizedString("Corvane Accessibility"));
    statusItem->action = [this] { togglePopover(); };
    // Once the tray has taken the icon in, the toolbar that waited for it opens under it, and one
    // shown before any tray came goes there: where every later showing opens.
    connect(statusItem.get(), &platform::StatusItem::placed, this, [this] {
        if (toolbar_ && (toolbar_->awaitsAnchor() || toolbar_->isShown()))
            toolbar_->show(statusItem->geometry());
    });
    statusItem->setVisible(true);
    for (const auto& mode : modeItems) {
        auto& item = modeItems_.emplace_back(std::make_unique<platform::StatusItem>());
        item->setImageNamed(mode.image);
        item->setAccessibilityLabel(localizedString(mode.label));
        item->action = [this, action = mode.action] { (this->*action)(); };
        *mode.item = item.get();
    }
}

void AppDelegate::showToolbarPopover() {
    if (!toolbar_) {
        toolbar_ = std::make_unique<platform::Popover>();
        toolbarPopover = toolbar_.get();
        toolbar_->window()->setAccessibleName(localizedString("Toolbar"));
    }
    auto* toolbar = ViewController::instantiateFromStoryboard();
    toolbar_->setContentViewController(toolbar);
    toolbar_->window()->setStyleSheet(
        QString("background-color: %1;").arg(lightBackgroundColor().name()));
    toolbar_->setPinned(!platform::statusArea().isAvailable());
    // It opens under its icon: while a tray is still taking the icon in (a moment at the
    // start), it waits for the icon's place instead of opening at the screen's corner and
    // moving.
    if (statusItem->awaitsPlacing()) {
        if (toolbar_->awaitsAnchor()) return;
        toolbar_->awaitAnchor();
        QPointer<AppDelegate> self(this);
        platform::scheduler().post(iconPlacingWait, [self] {
            if (self && self->toolbar_->awaitsAnchor())
                self->toolbar_->show(self->statusItem->geometry());
        });
        return;
    }
    toolbar_->show(statusItem->geometry());
}

void AppDelegate::togglePopover() {
    if (toolbarPopover && toolbarPopover->isShown())
        closeToolbarPopover();
    else
        showToolbarPopover();
}

void AppDelegate::anotherStartAsked() {
    if (toolbar_) showToolbarPopover();
}

void AppDelegate::showColorPickerPopover(QObject* sender) {
    auto* button = qobject_cast<QWidget*>(sender);
    if (!button) return;
    if (!colorPicker_) {
        colorPicker_ = std::make_unique<platform::Popover>();
        colorPickerPopover = colorPicker_.get();
        setWindowKind(colorPicker_->window(), WindowKind::dialog);
    }
    // Named after the colour it chooses: the button that opened it says which.
    colorPicker_->window()->setAccessibleName(button->accessibleName());
    colorPicker_->setContentViewController(ColorPicker::instantiateFromStoryboard());
    colorPicker_->show(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
}

void AppDelegate::XyModeToolBar() {
    auto& hub = sharedCommonFunctions();
    xyModeOn ? hub.stopXYMode() : hub.startXYMode();
}

void AppDelegate::toggleRadarMode() {
    auto& hub = sharedCommonFunctions();
    radarModeOn ? hub.stopRadarMode() : hub.startRadarMode();
}

void AppDelegate::toggleHandFreeMode() {
    auto& hub = sharedCommonFunctions();
    if (!hub.completionHandler) return;
    if (handsFreeModeOn) return hub.completionHandler(true, VoiceCommandEnum::STOPMODE, true);
    if (xyModeOn || radarModeOn) hub.completionHandler(true, VoiceCommandEnum::STOPMODE, true);
    pendingHandsFree_ = platform::scheduler().schedule(platform::seconds(0.2), [] {
        auto& hub = sharedCommonFunctions();
        if (hub.completionHandler)
            hub.completionHandler(true, VoiceCommandEnum::HANDSFREEMODE, true);
    });
}

void AppDelegate::toggleVoice() {
    auto& hub = sharedCommonFunctions();
    voiceCommandsOn ? hub.stopVoiceCommands() : hub.startVoiceCommands();
}

void AppDelegate::toggleSpeech() {
    auto& hub = sharedCommonFunctions();
    speechOverOn ? hub.stopSpeechOver() : hub.startSpeechOver();
}

void AppDelegate::toggleKeyboard() {
    auto& hub = sharedCommonFunctions();
    keyboardShown ? hub.hideKeyboard() : hub.showKeyboard();
}

void AppDelegate::notifyForSystem() {
    auto& hub = sharedCommonFunctions();
    hub.hideKeyboard();
    hub.hasSystemLocked = true;
    platform::inputSources().restoreStartLayouts();
    std::cout << "TESTING " << now().toStdString() << std::endl;
}

void AppDelegate::notifyForUnlockedSystem() {
    sharedCommonFunctions().hasSystemLocked = false;
    selectInputSource("com.apple.keylayout.US", true);
    std::cout << "TESTING OPEN " << now().toStdString() << std::endl;
}

void AppDelegate::notifyForKeyboardEnabled() {
    std::cout << platform::inputSources().installedSources().join(", ").toStdString() << std::endl;
}

bool AppDelegate::applicationShouldTerminate() {
    auto& hub = sharedCommonFunctions();
    if (speechOverOn) hub.stopSpeechOver();
    platform::inputSources().restoreStartLayouts();
    enabledSourcesObserver_.remove();  // the lock observers stay
    // The quit tells of a failed save itself.
    settingsAlerts_->setQuiet(true);
    const auto error = platform::settingsStore().save();
    if (!error) return true;
    if (sessionEndsApplication()) {
        std::cerr << "The session ends the program, and the settings could not be saved (" << *error
                  << "); the changes since the last save are lost.\n";
        return true;
    }
    QMessageBox question;
    question.setText(localizedString("Could not save changes while quitting. Quit anyway?"));
    question.setInformativeText(localizedString(
        "Quitting now will lose any changes you have made since the last successful save"));
    auto* quit = question.addButton(localizedString("Quit anyway"), QMessageBox::AcceptRole);
    question.addButton(localizedString("Cancel"), QMessageBox::RejectRole);
    question.adjustSize();
    centreClearOfToolbar(&question);
    question.exec();
    if (question.clickedButton() == quit) return true;
    settingsAlerts_->setQuiet(false);
    return false;
}
