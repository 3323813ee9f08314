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

  private:
    QPointer<QWidget> window_;
};

}  // namespace platform
