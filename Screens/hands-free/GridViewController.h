#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>

#include <memory>

#include "Screens/hands-free/GridView.h"
#include "model/HandsFreeModel.h"
#include "model/StandardMouseModel.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/scheduler/Scheduler.h"

// Drives the grid view: colour and line width from the ruling settings record, re-read on
// "NotificationIdentifier", and the labels that hide 6 s after they were shown.
class GridViewController : public QObject {
    Q_OBJECT
  public:
    // Without a view the controller only keeps its state.
    explicit GridViewController(GridView* view = nullptr);

    void startLabelTimer();
    void hideLabels();
    void loadGridSettings();
    // Draws the view anew from the current state.
    void reloadData();

    bool textVisible = true;
    QColor gridColor;
    double gridwidth = 1.0;
    std::shared_ptr<StandardMouseModel> standardMousModel;
    std::shared_ptr<HandsFreeModel> handsFreeModel;

    static constexpr double labelSeconds = 6.0;

  private:
    void viewDidLoad();

    QPointer<GridView> view_;
    platform::TimerHandle timer_;
    platform::ObserverToken observer_;
};

// The grid loaded last while its window is open; otherwise a plain controller without a view.
GridViewController& sharedGridViewController();
void discardSharedGridViewController();
