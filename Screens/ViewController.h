#pragma once

#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <vector>

#include "Screens/VoiceCommandEnum.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/scheduler/Scheduler.h"

// The toolbar in the popover under the status icon: nine buttons that switch every mode, and
// the program's mode switch, which it installs in the hub when its view loads.
class ViewController : public QWidget {
    Q_OBJECT
  public:
    ViewController();
    ~ViewController() override;
    static ViewController* instantiateFromStoryboard();

    // The mode switch behind the hub's completionHandler.
    void handleToolbarCommand(bool on, VoiceCommandEnum command, bool pointerGroup);

    // Button actions; each sees the state the click has just given its button.
    void handsFreeMode_Action(QToolButton* sender);
    void xyMode_Action(QToolButton* sender);
    void radarMode_Action(QToolButton* sender);
    void moicrophone_Action(QToolButton* sender);
    void speechOver_Action(QToolButton* sender);
    void keyboard_Action(QToolButton* sender);
    void setting_Action(QToolButton* sender);
    void help_Action(QToolButton* sender);
    void close_Action(QToolButton* sender);

    // Shows a button selected (the toolbar colour) or not (the theme blue); state apart.
    void tintButton(QToolButton* button, bool selected);
    void styleToolbar();
    void syncButtons();
    void retintButtons();
    void hideKeyboardAndButton();
    void fadeOutSettingsView(QWidget* view);

    void clearPointerModes();
    void startHandsFreeMode();
    void stopHandsFreeMode();
    void handsFreeEnded();
    void startRadarMode();
    void openRadarWindow();
    void stopRadarMode();
    void startXYMode();
    void stopXYMode();
    bool runScriptResource(const QString& name);

    QPointer<QToolButton> handsFreeModeBtn, xyModeBtn, radaraModeBtn, microphoneBtn, speechOverBtn,
        keyboardBtn, settingBtn, helpBtn, closeBtn;
    bool isSettingsOver = false;
    bool isXYModeOver = false;
    bool isVoiceOver = false;

    // Opens the user guide (HelpPages); false when it has no usable address.
    static bool openUserGuide();

  protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void viewDidLoad();
    void viewWillAppear();
    void viewDidAppear();
    void mouseEntered(QToolButton* button);
    void mouseExited(QToolButton* button);
    void setSelectedOn(QToolButton* button, bool on);
    std::vector<QToolButton*> buttons() const;
    void stopVoicePointerMotion();
    void openSettingsWindow();

    std::vector<platform::ObserverToken> observers_;
    platform::TimerHandle pendingRadarWindow_;
    platform::TimerHandle pendingDwellOverlay_;
};
