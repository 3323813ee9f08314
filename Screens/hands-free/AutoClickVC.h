#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/input/EventMonitors.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/scheduler/Scheduler.h"

class QBoxLayout;
class QGridLayout;

namespace platform {
class EventPoster;
}

// The dwell clicker and the content of the click-type bar: when the pointer rests, it clicks
// with the type the bar's toggle buttons choose (left when none is on; right, double and drag
// once, then back to left), or not at all while paused.
class AutoClickVC : public QWidget {
    Q_OBJECT
  public:
    explicit AutoClickVC(QWidget* parent = nullptr);
    ~AutoClickVC() override;

    void resetButtonStyle();
    void startClickTimer();
    void clickEvent();
    void startDoubleClickTimer();
    void doubleClickEvent();
    void startRightClickTimer();
    void rightClickEvent();
    void startDragClickTimer();
    void dragClickEvent();
    void startDragFollowTimer();
    void dragClickEventto();
    // The buttons' actions; the sender's state is already the new one.
    void PlayBtnClick(QAbstractButton* sender);
    void DragBtnClick(QAbstractButton* sender);
    void RightBtnClick(QAbstractButton* sender);
    void DoubleBtnClick(QAbstractButton* sender);
    // The dwell time changed: the left check restarts at the new interval.
    void methodOfReceivedNotificationResetTimerWithNotification(const platform::Notification&);
    // The spoken phrases "Pause auto click", "Resume auto click", "Select left click",
    // "Select right click", "Select double click" and "Select drag and drop".
    void handleVoiceCommand(const QString& phrase);
    void updateRepeatGuard();
    // The pointer entered or left the button named "playBtn", "dragBtn", "rightBtn" or
    // "doubleBtn".
    void mouseEntered(const QString& btnName);
    void mouseExited(const QString& btnName);
    // The bar went away: this engine clicks no more.
    void viewDidDisappear();

    QPointer<QAbstractButton> playBtn;  // on: paused
    QPointer<QAbstractButton> dragBtn;
    QPointer<QAbstractButton> rightBtn;
    QPointer<QAbstractButton> doubleBtn;
    QPointer<QWidget> sepratorView;
    QPointer<QLabel> playToolTip;
    QPointer<QLabel> dragToolTip;
    QPointer<QLabel> rightToolTip;
    QPointer<QLabel> doubleToolTip;

    bool isButtonHover = false;
    // Pointer position seen by the previous check, top-left origin.
    QPointF oldPosition{0, 0};
    // Repeat guard: no click at the current resting place.
    bool positionStop = false;
    // A drag is armed and its button not yet pressed.
    bool isdrag = false;
    bool isAppDismiss = false;
    // true: let real mouse events through to the windows below; false: catch them again. Asked
    // only around the engine's own events.
    std::function<void(bool)> completionHandler = [](bool) {};
    // The tolerance read by the last check.
    double positionPixel = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    using Check = void (AutoClickVC::*)();
    struct Reading {
        QPointF position;
        bool rested;
    };

    void viewDidLoad();
    QAbstractButton* addButton(QBoxLayout* row, const QString& name, const QString& image);
    QLabel* addTip(QGridLayout* row, const QString& text);
    void scheduleDwellTimer(Check check);
    void startDwellTimer(Check check);
    // The pointer and whether it stayed within the tolerance since the previous check.
    std::optional<Reading> readPosition();
    // Stops both timers and says so when paused or dismissed.
    bool stopsWhenInactive();
    // While a scanning mode runs its window takes every click, so a rest works the program's
    // own status icons and toolbar in the program, once. A rest whose click started or stopped
    // a scanning mode clicks no more: repeated, it would undo what it did. True when the check
    // is done with.
    bool restHandledApart(const Reading& reading);
    // Works the status icon or enabled toolbar button at that screen point; false when there is
    // none.
    static bool workOwnControlAt(const QPoint& point);
    void pressedUnderScanningMode(const QPointF& location);
    void postPassingThrough(const std::function<void(platform::EventPoster&)>& post);
    void later(double seconds, std::function<void()> step);
    void tintBarButton(QAbstractButton* button, bool selected);
    void setButtonImage(QAbstractButton* button, const QString& image);
    // The pause button's tip, "Pause auto-click" or "Resume auto-click", also its name.
    void showPlayTip(const QString& tip);
    void turnOff(QAbstractButton* button);
    bool anyTypeOn() const;
    void bringApplicationToFront();

    // False: the next check reads the pointer as moved, whatever oldPosition holds.
    bool restingPlaceKnown_ = true;
    std::map<QAbstractButton*, QImage> images_;
    // The three type buttons and their tips by hover name.
    std::map<QString, std::pair<QPointer<QAbstractButton>, QPointer<QLabel>>> typeTargets_;
    std::vector<platform::TimerHandle> delayedSteps_;
    platform::ObserverToken resetTimerObserver_;
    // Whether a scanning mode ran when the current rest last clicked; empty before its click.
    std::optional<bool> restClickedScanning_;
    // The current rest's click started or stopped a scanning mode.
    bool restSpent_ = false;
    // Where a press landed while a scanning mode ran, since the last check: the scanning mode's
    // own click, or a real one, which the rest there must not repeat.
    std::optional<QPointF> scanningPress_;
    platform::MonitorToken globalPressMonitor_;
    platform::MonitorToken localPressMonitor_;
};
