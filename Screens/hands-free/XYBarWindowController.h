#pragma once

#include <QColor>

#include <memory>

#include "Screens/hands-free/XYBarView.h"
#include "model/HandsFreeModel.h"
#include "model/StandardMouseModel.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/windows/WindowController.h"

// Cross bars and a ring over the whole main screen that follow the pointer as it moves, letting
// every click through; while the pointer stands still nothing runs. The view follows the pointer
// by itself: the controller gives it its settings. Colour, bar width and ring size come from the
// ruling settings record and are re-read on "xybarNotificationIdentifier", which shows them at
// once where the pointer is.
class XYBarWindowController : public platform::WindowController {
    Q_OBJECT
  public:
    XYBarWindowController();

    void loadBarSettings();
    bool isFollowing() const { return view()->followsPointer(); }

    double LineThikness = 0;
    double circleRadius = 5;
    QColor barColor;
    std::shared_ptr<StandardMouseModel> standardMousModel;
    std::shared_ptr<HandsFreeModel> handsFreeModel;

    static constexpr int level = 1500;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void windowDidLoad();
    XYBarView* view() const;

    platform::ObserverToken observer_;
};
