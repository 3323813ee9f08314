#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <functional>

// The next dialog's request, filled by the hub's alert entry points.
extern QString alertTitle;
extern QString alertMessage;
extern bool alertShowsCancel;
// What OK does: 0 quit, 1 restore the default settings and quit, 2 run "allowDictation",
// 3 run "keyBoardLayout", any other value only closes.
extern int alertType;
// The type of an alert that only tells something: OK closes it.
inline constexpr int informationAlertType = 4;

// The content of the program's alert dialog: title, message, OK and Cancel.
class AlertBox : public QWidget {
    Q_OBJECT
  public:
    // A box that does not load its view shows nothing and leaves the lock alone.
    explicit AlertBox(QWidget* parent = nullptr, bool loadsView = true);

    void okBtn_Click(QObject* sender);
    void cancelBtn_Click(QObject* sender);
    // Runs a script of the program's resources; false when it could not run.
    bool runScriptResource(const QString& name);

    // Called with 0 for OK, 1 for Cancel.
    std::function<void(int)> completion;
    // The settings window's reset, installed by the general settings pane.
    static inline std::function<void()> restoreDefaultSettings;

    QPointer<QLabel> titleLbl;
    QPointer<QLabel> messageLbl;
    QPointer<QPushButton> cancelBtn;
    QPointer<QPushButton> okBtn;

  private:
    void viewDidLoad();
};

// A dialog without a window, through which voice control cancels the dialog on screen.
AlertBox& sharedAlertBox();
