#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "platform/windows/ClickCatcher.h"

typedef struct _XDisplay Display;

namespace platform {

// An override-redirect InputOnly X window on Qt's own connection: it receives the clicks
// over its area and draws nothing. Mapped while it catches and its owner is shown, unmapped to
// let clicks through. Qt reads the connection's events; this filter takes the window's button
// events and follows every restacking of the owner, so it stays directly under it.
class X11ClickCatcher final : public QObject,
                              public ClickCatcher,
                              public QAbstractNativeEventFilter {
  public:
    // Without a display (another Qt platform) it catches nothing.
    X11ClickCatcher(::Display* display, QWidget* owner);
    ~X11ClickCatcher() override;

    void setGeometry(const QRect& area) override;
    void setCatching(bool catching) override;
    bool catching() const override { return catching_; }
    void onButtonPress(ButtonHandler handler) override;
    void onButtonRelease(ButtonHandler handler) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Maps the window while it catches and the owner is shown, else unmaps it.
    void update();
    void stackUnderOwner();
    unsigned long ownerWindow() const;

    ::Display* display_;
    QPointer<QWidget> owner_;
    unsigned long window_ = 0;
    bool catching_ = false;
    bool mapped_ = false;
    ButtonHandler pressed_;
    ButtonHandler released_;
};

}  // namespace platform
