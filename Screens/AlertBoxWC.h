#pragma once

#include <QList>

#include "Screens/AlertBox.h"
#include "platform/windows/WindowController.h"

// The alert dialog's window, above every other window of the program. It carries the alert's
// title for the user; the program finds its dialogs by their object name, "AlertBox".
class AlertBoxWC : public platform::WindowController {
    Q_OBJECT
  public:
    AlertBoxWC();
    AlertBox* contentViewController() const { return content_; }
    // Every dialog window of the program, and closing them all.
    static QList<QWidget*> alertWindows();
    static void closeAlertWindows();

  private:
    void windowDidLoad();
    QPointer<AlertBox> content_;
};
