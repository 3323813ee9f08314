#pragma once

#include <QPointF>
#include <QPointer>

#include <memory>
#include <optional>

#include "Screens/GlobalEventMonitor.h"
#include "Screens/scanning-bars/XYBars.h"
#include "Screens/scanning-bars/XYBarsView.h"
#include "model/MouseModelXY.h"
#include "model/SettingsKeyboardModal.h"
#include "platform/input/ClickCounter.h"
#include "platform/input/EventMonitors.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/scheduler/Scheduler.h"
#include "platform/windows/ClickCatcher.h"
#include "platform/windows/WindowController.h"

// The XY scanning mode: a window titled "XYModeWindow" over the whole main screen at level
// 9999 that paints the bars of its XYBars and takes every click of the user, through an
// input-only catcher where it paints nothing. A first click freezes the horizontal bar, a
// second clicks at the crossing 0.1 s later while the window lets input through, then the
// pointer is held on that point for the set pause before the horizontal bar sweeps on.
// It never takes the keyboard focus.
class XYMouseVC : public platform::WindowController {
    Q_OBJECT
  public:
    XYMouseVC();
    // Shown without taking the keyboard focus.
    void showWindow();
    void stopScanning();

    // The user's input on the window, with the press's click count.
    void mouseDown(int clickCount);
    void rightMouseUp();
    void reverseDirection();
    void handleVoiceCommand(bool on, VoiceCommandEnum mode, const QString& phrase);
    void restartFromScanOrigin();
    // The record's speeds were changed while the mode runs: they take effect at once.
    void speedsChanged();

    // The click at the crossing, `delay` after the second click, at a point of the desktop
    // (origin at the top left).
    void scheduleCrossingClick(QPointF point, platform::Duration delay);
    void clickAtCrossing(QPointF point);
    void postLeftClick(QPointF point);
    void holdPointerAfterClick();
    void mousePointerStay();
    void resumeAfterClick();
    void handleGlobalMouseDown(const platform::InputEvent& event);
    void handleLocalMouseDown(const platform::InputEvent& event);

    // The bars as last painted; `advance` runs the ticks due by now first.
    const XYBars& bars() const { return bars_; }
    void advance();
    XYBarsView* view() const { return view_; }
    // Whether the window takes the user's clicks, or lets them through to what lies below.
    bool acceptsMouseEvents() const { return acceptsMouseEvents_; }

    bool isCursorPointer = false;
    bool isGhost = false;
    std::shared_ptr<MouseModelXY> xyMouseMovementModel;
    std::shared_ptr<SettingsKeyboardModal> settingsKBModal;
    // Where the pointer is held after a click, desktop coordinates.
    std::optional<QPointF> mouseClickStay;

    static inline const QString windowTitle = QStringLiteral("XYModeWindow");
    static constexpr double crossingClickDelay = 0.1;
    static constexpr double pointerHoldInterval = 0.01;
    // Frames while a bar moves: as often as a screen shows them. A bar at the fastest level
    // takes three steps a frame; the steps come from the clock, so its speed stays.
    static constexpr double frameInterval = 1.0 / 60;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void windowDidLoad();
    void setUpScanning();
    void setAcceptsMouseEvents(bool accepts);
    // Paints the bars and moves the pointer as they are; frames run while a bar moves.
    void present();
    XYScanArea scanArea() const;
    double windowHeight() const;
    // Window point (origin at the bottom left) to the desktop's (origin at the top left).
    QPointF toDesktop(QPointF windowPoint) const;
    bool mayMovePointer() const;
    platform::Duration pause() const;

    XYBars bars_;
    QPointer<XYBarsView> view_;
    std::unique_ptr<platform::ClickCatcher> catcher_;
    bool acceptsMouseEvents_ = false;
    // The crossing click went out and its pause is not over.
    bool clickPosted_ = false;
    platform::TimerHandle clickArriving_;
    std::uint64_t pointerMovesDone_ = 0;

    platform::TimerHandle frameTimer_;
    platform::TimerHandle crossingClickTimer_;
    platform::TimerHandle eventClickTimer;
    platform::TimerHandle mousePointerTimer;
    std::unique_ptr<GlobalEventMonitor> eventHandlerNew;
    platform::MonitorToken localEventHandler;
    platform::ObserverToken keyboardObserver_;

    // Left presses, counted by the desktop's time of each, as the radar window counts them.
    platform::ClickCounter clicks_;
};
