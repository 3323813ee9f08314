#pragma once

#include <QPointer>

#include "Screens/settings/ScanningSettingsPane.h"

// The radar sub-pane of the mouse pane: the beam's angular speed, the sight's speed along it,
// the pause after a click, the beam's width and colour, the sight's radius, whether the pointer
// follows the sight and the beam's pivot. The radar reads them at its next start (the pause at
// its next click); a pivot chosen while it runs restarts it, so the new pivot shows at once.
class RadarMouseView : public ScanningSettingsPane {
    Q_OBJECT
  public:
    enum Tag { TopLeftPivot = 100, CentrePivot = 101 };

    explicit RadarMouseView(QWidget* parent = nullptr);

    void radarBtnAction(int tag);

    QPointer<PaneButton> btnUpper, btnWindow;

  protected:
    void showEvent(QShowEvent* event) override;
    void speedChanged() override;

  private:
    void resetPositionButtons();
    void highlightPositionButton(int tag);
};
