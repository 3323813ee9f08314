#pragma once

#include <QColor>
#include <QPointF>

#include <memory>
#include <optional>

#include "Screens/GlobalEventMonitor.h"
#include "Screens/hands-free/XYBarView.h"
#include "model/HandsFreeModel.h"
#include "model/StandardMouseModel.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/windows/WindowController.h"

// Cross bars and a ring over the whole main screen that follow the pointer as it moves, letting
// every click through; while the pointer stands still nothing runs. Where the view follows the
// pointer by itself, the controller only gives it its settings. Colour, bar width and ring size
// come from the ruling settings record and are re-read on "xybarNotificationIdentifier".
class XYBarWindowController : public platform::WindowController {
    Q_OBJECT
  public:
    XYBarWindowController();

    void loadBarSettings();
    // `x`, `y`: the pointer position, top-left origin.
    void moveBarsTo(double x, double y);
    bool isFollowing() const { return follower_.isStarted() || view()->followsPointer(); }

    double LineThikness = 0;
    double circleRadius = 5;
    QColor barColor;
    std::optional<QPointF> mouseLocation;
    std::shared_ptr<StandardMouseModel> standardMousModel;
    std::shared_ptr<HandsFreeModel> handsFreeModel;

    static constexpr int level = 1500;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void windowDidLoad();
    void moveToPointer();
    XYBarView* view() const;

    // The window's own, for a view that does not follow by itself: it stops when the window
    // closes.
    GlobalEventMonitor follower_;
    platform::ObserverToken observer_;
};
