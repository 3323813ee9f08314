#pragma once

#include <QPointer>
#include <QStringList>

#include <functional>

#include "Screens/hands-free/AutoClickVC.h"
#include "platform/windows/WindowController.h"

// The click-type bar: a small window at the bottom-left corner of the main screen, above the
// dwell overlay, whose content is the dwell clicker.
class AutoClickWC : public platform::WindowController {
    Q_OBJECT
  public:
    AutoClickWC();
    // Shown without taking the keyboard focus from the application the user works in.
    void showWindow();
    AutoClickVC* contentViewController() const { return content_; }

    // Stops the dwell timers and closes every window of the program titled as the bar or the
    // overlay is.
    static void closeAutoClickWindows();
    // The titles of both windows, the bar's in every interface language.
    static const QStringList& windowTitles();

    // The overlay's pass-through switch; does nothing until the overlay sets it.
    std::function<void(bool)> completionHandler = [](bool) {};

  private:
    void windowDidLoad();
    QPointer<AutoClickVC> content_;
};

// The bar the most recent overlay opened; empty before the first and once it closed.
QPointer<AutoClickWC>& sharedAutoClickWC();
