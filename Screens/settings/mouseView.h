#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

#include "Screens/settings/LayerView.h"
#include "platform/scheduler/Scheduler.h"

// The Mouse pane of the settings window: four tabs, one per pointer mode, over the area
// (`sideView`) that holds the chosen mode's sub-pane. The standard-mouse sub-pane shows first.
// Each sub-pane edits its own record; this pane has none.
class mouseView : public QWidget {
    Q_OBJECT
  public:
    // Tags of the tabs; 104 shows the standard sub-pane with its extra options collapsed.
    enum Tab { Standard = 100, HandsFree = 101, XY = 102, Radar = 103, StandardCollapsed = 104 };

    explicit mouseView(QWidget* parent = nullptr);

    void mouseClickAction(int tag);
    void showStandardPane();
    void styleTabs();
    void clearTabBackgrounds();
    void selectTab(int tag);

    QPointer<QWidget> mouseview;
    QPointer<QWidget> sideView;
    QPointer<PaneButton> btnStandard, btnHandfree, btnXY, btnRadar;
    // The heading over the tabs, tag 104.
    QPointer<PaneButton> btnTitle;
    bool isBtnStandard = false, isBtnHandsFree = false, isBtnXy = false, isBtnRadar = false;
    QPointer<QWidget> gridV, handFreeV, xyV, radarV;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    struct TabRow {
        int tag;
        QPointer<PaneButton> mouseView::*button;
        bool mouseView::*flag;
        QPointer<QWidget> mouseView::*pane;
        std::function<QWidget*()> make;
    };
    static const std::array<TabRow, 4>& tabRows();
    void putSubPane(QPointer<QWidget> mouseView::*field, QWidget* pane);

    bool shownOnce_ = false;
    platform::TimerHandle firstPane_;
};
