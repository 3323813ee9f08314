#pragma once

#include <QPointer>
#include <QWidget>

#include "Screens/hands-free/AutoClickWC.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/windows/WindowController.h"

// The dwell overlay: a transparent window over the whole main screen that lets real clicks
// through to the applications below or catches them, as the click options say. It opens the
// click-type bar and lets the dwell clicker's own clicks through while they are made.
class blackWC : public platform::WindowController {
    Q_OBJECT
  public:
    blackWC();
    // Shown without taking the keyboard focus from the application the user works in.
    void showWindow();

    // Pass-through requests of the dwell clicker; heeded only while real clicks are caught.
    void setClickThrough(bool flag);
    void methodOfReceivedNotificationOnNotification(const platform::Notification&);
    void methodOfReceivedNotificationOffWithNotification(const platform::Notification&);

    // 1: real clicks are let through, 0: they are caught.
    int autoClickOnOFF = 0;
    // The bar this overlay opened.
    QPointer<AutoClickWC> autoClickWC;

  private:
    void windowDidLoad();
    void fitToScreen();

    platform::ObserverToken onObserver_;
    platform::ObserverToken offObserver_;
};
