#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include "Screens/hands-free/AutoClickWC.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/windows/ClickCatcher.h"
#include "platform/windows/WindowController.h"

// The dwell overlay: it lets real clicks through to the applications below or catches them
// over the whole main screen, as the click options say. It opens the click-type bar and lets
// the dwell clicker's own clicks through while they are made. The window itself is one point
// under the bar that paints nothing and takes no click: an input-only catcher over the screen,
// stacked under it, holds the clicks back, so no desktop, with a compositor or without, shows
// anything of it.
class blackWC : public platform::WindowController {
    Q_OBJECT
  public:
    blackWC();
    // Shown without taking the keyboard focus from the application the user works in.
    void showWindow();

    // Pass-through requests of the dwell clicker; heeded only while real clicks are caught. Back
    // to catching, the point of its click stays open for a moment, for a window manager that
    // hands the click on late.
    void setClickThrough(bool flag);
    // While a scanning mode runs, its window takes every click: the overlay catches none, or it
    // would take the mode's own clicks from the applications.
    void setUnderScanningMode(bool under);
    void methodOfReceivedNotificationOnNotification(const platform::Notification&);
    void methodOfReceivedNotificationOffWithNotification(const platform::Notification&);

    // 1: real clicks are let through, 0: they are caught.
    int autoClickOnOFF = 0;
    // The bar this overlay opened.
    QPointer<AutoClickWC> autoClickWC;
    // Whether real clicks end on the overlay now.
    bool catchesClicks() const { return catcher_->catching(); }

  private:
    void windowDidLoad();
    void fitToScreen();
    void catchAsSet();

    std::unique_ptr<platform::ClickCatcher> catcher_;
    bool underScanningMode_ = false;
    platform::TimerHandle closeOpening_;
    platform::ObserverToken onObserver_;
    platform::ObserverToken offObserver_;
};
