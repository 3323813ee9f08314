#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWidget>

typedef struct _XDisplay Display;

namespace platform {

// An X window of the program's own beside Qt's, on Qt's connection, that keeps to a Qt window:
// directly under it in the stacking order (under its window manager's frame, if it has one)
// whenever the owner is raised or moved, and mapped only while the owner is shown and the window
// is wanted. It counts as the program's own window and is destroyed with this object.
class X11OwnedWindow final : public QObject, public QAbstractNativeEventFilter {
  public:
    X11OwnedWindow(::Display* display, unsigned long window, QWidget* owner);
    ~X11OwnedWindow() override;

    unsigned long window() const { return window_; }
    void setWanted(bool wanted);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Maps the window while it is wanted and the owner is shown, else unmaps it.
    void update();
    void stackUnderOwner();
    unsigned long ownerWindow() const;

    ::Display* display_;
    unsigned long window_;
    QPointer<QWidget> owner_;
    bool wanted_ = false;
    bool mapped_ = false;
};

}  // namespace platform
