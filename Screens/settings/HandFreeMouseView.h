#pragma once

#include <QPointer>

#include <array>

#include "Screens/settings/SettingsPane.h"

// The hands-free sub-pane of the mouse pane: the pointer speeds, the calibration countdown,
// dwell clicking, the camera, the tracking option and the grid and cross-bar overlays of that
// mode. The mode reads its record when it starts; the overlay boxes, widths, radius and
// colours reach a running mode at once.
class HandFreeMouseView : public SettingsPane {
    Q_OBJECT
  public:
    enum Tag {
        HandFreeBox = 200,
        AutoClickBox = 201,
        GridBox = 202,
        XYBarBox = 203,
        // Camera group: the first camera (100 is how the mode reads the first) and the second.
        DefaultCamera = 100,
        WebCamera = 1,
        Manual = 400,
        Automatic = 401,
        Configure = 402,
    };
    enum Drop { GridColor = 0, XYBarColor = 1 };
    // Of the camera buttons only the first two are ever shown.
    static constexpr int cameraButtonCount = 6, shownCameraButtons = 2;

    explicit HandFreeMouseView(QWidget* parent = nullptr);

    // The camera buttons: the device at this place in the camera list.
    void chooseCamera(int index);
    void werCamBtnAction(int tag);
    void trackingBtnAction(int tag);

    std::array<QPointer<PaneButton>, cameraButtonCount> cameraButtons;
    QPointer<PaneButton> btnDefault, btnWebCam, btnManual, btnAutomatic, btnConfigure;

  protected:
    void showEvent(QShowEvent* event) override;
    void counterPressed() override;
    void colorStored(int dropIndex) override;
    void checkBoxToggled(int tag, bool on) override;

  private:
    void rebuildCameraButtons();
    void applyGroupButtons();
    void selectGroupButton(int tag, const char* attribute);
};
