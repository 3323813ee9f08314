#pragma once

#include "Screens/AlertBox.h"
#include "platform/windows/WindowController.h"

// The alert dialog's window, titled "AlertBox", above every other window of the program.
class AlertBoxWC : public platform::WindowController {
    Q_OBJECT
  public:
    AlertBoxWC();
    AlertBox* contentViewController() const { return content_; }
    // Closes every dialog window of the program.
    static void closeAlertWindows();

  private:
    void windowDidLoad();
    QPointer<AlertBox> content_;
};
