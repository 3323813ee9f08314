#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

#include "Screens/ClickFeedbackWindow.h"
#include "Screens/CursorView.h"
#include "Screens/GlobalEventMonitor.h"
#include "platform/accessibility/Accessibility.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/scheduler/Scheduler.h"

// The program's input watcher. Its first instance watches the whole desktop: a left press may
// open the on-screen keyboard over a text field or close it elsewhere, Control-W stops the
// running pointer mode, and every click shows the ring. Every instance keeps the six mode
// status icons in line with the user's visibility settings.
class AppInitializer : public QObject {
    Q_OBJECT
  public:
    AppInitializer();
    ~AppInitializer() override;

    // Draws the ring in `view`, which is already in `window`, at (x, y) in top-left display
    // coordinates.
    static void showClickFeedback(QWidget* window, CursorView* view, double x, double y);
    bool runScriptResource(const QString& name);

    // The six status-icon refreshes, in the order start-up runs them.
    void xyModeToolbarOnOff();
    void radarModeToolbarOnOff();
    void handFreeModeToolbarOnOff();
    void voiceToolbarOnOff();
    void speechToolbarOnOff();
    void keyboardToolbarOnOff();
    void refreshStatusItems();

    // Key code of the W key.
    static constexpr std::uint16_t wKeyCode = 13;

  private:
    void installEventMonitors();
    void autoKeyboardCheck();
    void elementUnderPointer();
    void handleStopModeKey(const platform::InputEvent& event);
    void handleStopModeKeyUp(const platform::InputEvent& event);
    void stopMode();
    void buildClickEffectOverlay();
    void overlayClickFeedback(QPointF point);
    void followPointerModesWithStopKeyGrab();

    std::unique_ptr<GlobalEventMonitor> eventHandler;
    std::unique_ptr<GlobalEventMonitor> eventHandlerNew;
    std::unique_ptr<GlobalEventMonitor> keyDownHandler;
    std::unique_ptr<GlobalEventMonitor> keyUpHandler;
    std::unique_ptr<ClickFeedbackWindow> window;
    platform::MonitorToken localEventHandler;
    platform::MonitorToken localKeyHandler;
    platform::MonitorToken localKeyUpHandler;
    platform::Element currentUIElement;
    platform::Element systemWideElement;
    QPointF lastMousePoint{0, 0};

    std::vector<platform::ObserverToken> observers_;
    platform::TimerHandle overlayBuild_;
    platform::MonitorToken stopKeyGrab_;
    bool followsPointerModes_ = false;
    // The W of a Control-W that stopped a mode is still down: its repeats stop nothing more.
    bool stopKeyHeld_ = false;
};

AppInitializer& sharedAppInitializer();
void discardSharedAppInitializer();

// Re-enters the saved pointer mode and voice commands at start-up.
void restoreStartupMode();
