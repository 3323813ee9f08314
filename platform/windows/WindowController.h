#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace platform {

// Controls one top-level window. The controller is the window's child: closing the window
// deletes both, and every QPointer to either empties.
class WindowController : public QObject {
    Q_OBJECT
  public:
    // Takes ownership of `window`.
    explicit WindowController(QWidget* window);
    QWidget* window() const { return window_; }
    void showWindow();
    void close();

  signals:
    // The user closed the window from its frame (the window manager's close button), not the
    // program: whatever the program keeps about the window being open must follow.
    void closedFromFrame();

  private:
    QPointer<QWidget> window_;
};

}  // namespace platform
