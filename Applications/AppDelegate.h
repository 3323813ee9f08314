#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

#include "Screens/settings/PopoverHost.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/status/Popover.h"
#include "platform/status/StatusItem.h"

class AppInitializer;
class QWidget;
class SettingsAlerts;

// The application delegate: opens the settings store, gates the start-up on the desktop's
// input and accessibility access, puts the icons in the status area and shows the toolbar,
// follows the screen lock, and puts the user's keyboard layout back at quit.
class AppDelegate : public QObject, public PopoverHost {
    Q_OBJECT
  public:
    AppDelegate();
    ~AppDelegate() override;

    void applicationDidFinishLaunching();
    void applicationDidBecomeActive();
    void setUpApp();
    void showToolbarPopover() override;
    void togglePopover();
    // Another start of the program asks for it: the toolbar opens once the program is set up.
    void anotherStartAsked();
    void showColorPickerPopover(QObject* sender) override;
    // Whether the program may quit now. When the session ends the program it always may: a
    // failed save is told on stderr instead of asked about.
    bool applicationShouldTerminate();

    void XyModeToolBar();
    void toggleRadarMode();
    void toggleHandFreeMode();
    void toggleVoice();
    void toggleSpeech();
    void toggleKeyboard();

    void notifyForSystem();
    void notifyForUnlockedSystem();
    void notifyForKeyboardEnabled();

    std::unique_ptr<platform::StatusItem> statusItem;
    bool appAlreadyActive = false;
    std::optional<QString> currentInputSource;
    QString appleLanguageAtInit;

  private:
    // The launch once the settings store holds the user's settings, or the start's wait for a
    // store in use by another program is over.
    void finishLaunching();
    void setUpStatusItems();
    // Without a status area the toolbar is the only way in: it stays on screen until one comes.
    void followStatusArea();
    void statusAreaChanged();

    std::vector<std::unique_ptr<platform::StatusItem>> modeItems_;
    std::unique_ptr<platform::Popover> toolbar_;
    std::unique_ptr<platform::Popover> colorPicker_;
    std::unique_ptr<AppInitializer> firstInitializer_;
    std::unique_ptr<SettingsAlerts> settingsAlerts_;
    std::vector<platform::ObserverToken> observers_;
    platform::ObserverToken enabledSourcesObserver_;
    platform::ObserverToken statusAreaObserver_;
    platform::ObserverToken storeAvailableObserver_;
    platform::TimerHandle pendingHandsFree_;
    bool waitingForStore_ = false;
};

extern AppDelegate* sharedAppDelegate;

// The program's shared instances go, in the order that lets each one's teardown still reach
// the others; after the event loop ends.
void discardSharedInstances();
