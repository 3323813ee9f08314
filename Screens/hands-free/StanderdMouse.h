#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

#include "model/GeneralModel.h"
#include "model/HandsFreeModel.h"
#include "model/StandardMouseModel.h"
#include "platform/windows/WindowController.h"

class blackWC;

// The standard mouse's aids (the dwell overlay, the lettered grid, the cross bars) and the
// routines that close windows by title.
class StanderdMouse : public QObject {
    Q_OBJECT
  public:
    void applyAutoClickSetting();
    void showGridWindow();
    void showXYBarWindow();
    void closeGridWindow();
    void closeXYBarWindow();
    void showStandardOverlays();
    void showHandsFreeOverlays();
    void showOverlay(bool showXYBars);
    // Shows the grid's labels again for a while, when the ruling record has the grid on.
    void showGridLabels();
    QColor selectedToolbarColor();
    void closeSettingsWindow();
    void closeGridAndXYBarWindows();
    void closeRadarWindow();
    // The hands-free start's step: the overlay is no longer the standard mouse's, and its windows
    // go.
    void releaseDwellOverlay();
    // The scanning modes' start: their window takes every click, so the overlay lets them all
    // through, while its clicker stays to work the program's status icons and toolbar by resting.
    // A user who started the mode by a rest stops it by one.
    void keepDwellUnderScanningMode();

    // The dwell overlay opened last by this manager or the standard-mouse settings pane.
    QPointer<::blackWC> blackWC;
    bool isShowing = false;
    std::shared_ptr<StandardMouseModel> standardMouseModel;
    std::shared_ptr<HandsFreeModel> handsFreeModel;
    std::shared_ptr<GeneralModel> generalModel;

    // The titles of the settings window in the seven interface languages.
    static const QStringList& settingsWindowTitles();

  private:
    void showStoryboardWindow(const QString& identifier);
    // The record whose overlay attributes rule now, with the name of its cross-bar attribute:
    // hands-free's, the standard mouse's, or none while a scanning mode runs.
    struct RulingRecord {
        std::shared_ptr<platform::Record> record;
        const char* crossBarAttribute;
    };
    std::optional<RulingRecord> rulingRecord();
};

StanderdMouse& sharedStanderdMouse();
void discardSharedStanderdMouse();
