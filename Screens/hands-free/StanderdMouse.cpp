#include "Screens/hands-free/StanderdMouse.h"

#include <QApplication>
#include <QWidget>

#include <iostream>

#include "Screens/ColorPalette.h"
#include "Screens/LocalizedString.h"
#include "Screens/MainStoryboard.h"
#include "Screens/ModeState.h"
#include "Screens/hands-free/AutoClickWC.h"
#include "Screens/hands-free/GridViewController.h"
#include "Screens/hands-free/blackWC.h"
#include "Screens/settings/SettingWindowController.h"
#include "platform/Platform.h"
#include "platform/windows/WindowLevel.h"

namespace {

std::unique_ptr<StanderdMouse> shared;

void save() {
    if (auto error = platform::settingsStore().save())
        std::cerr << "Saving the settings failed: " << *error << "\n";
}

template <typename Model>
std::shared_ptr<Model> firstRecord() {
    auto records = platform::fetchAll<Model>(platform::settingsStore());
    return records && !records->empty() ? records->front() : nullptr;
}

// Closes each window of that title, telling `before` first.
void closeEachTitled(const QString& title, const std::function<void()>& before = {}) {
    for (auto* window : platform::windowsTitled(title)) {
        if (before) before();
        window->close();
    }
}

}  // namespace

StanderdMouse& sharedStanderdMouse() {
    if (!shared) shared = std::make_unique<StanderdMouse>();
    return *shared;
}

void discardSharedStanderdMouse() {
    shared.reset();
}

const QStringList& StanderdMouse::settingsWindowTitles() {
    static const QStringList titles{"Setting",       "Réglage",      "הגדרה", "Indstilling",
                                    "Ambientazione", "Configuração", "Ajuste"};
    return titles;
}

std::optional<StanderdMouse::RulingRecord> StanderdMouse::rulingRecord() {
    if (handsFreeModeOn) {
        handsFreeModel = firstRecord<HandsFreeModel>();
        if (!handsFreeModel) return std::nullopt;
        return RulingRecord{handsFreeModel, "xyBarVisible"};
    }
    if (xyModeOn || radarModeOn) return std::nullopt;
    standardMouseModel = firstRecord<StandardMouseModel>();
    if (!standardMouseModel) return std::nullopt;
    return RulingRecord{standardMouseModel, "xyBar"};
}

void StanderdMouse::applyAutoClickSetting() {
    if (isShowing) {
        // Back from a scanning mode: the overlay catches clicks again as the setting says.
        if (blackWC) blackWC->setUnderScanningMode(false);
        return;
    }
    standardMouseModel = platform::currentRecord<StandardMouseModel>(platform::settingsStore());
    if (!standardMouseModel) return;
    if (standardMouseModel->autoClick == 1) {
        isShowing = true;
        blackWC = mainStoryboard().instantiate<::blackWC>("blackWC");
        if (blackWC) blackWC->showWindow();
    } else if (blackWC) {
        AutoClickWC::closeAutoClickWindows();
    }
}

void StanderdMouse::releaseDwellOverlay() {
    isShowing = false;
    if (blackWC) AutoClickWC::closeAutoClickWindows();
}

void StanderdMouse::keepDwellUnderScanningMode() {
    applyAutoClickSetting();
    if (isShowing && blackWC) blackWC->setUnderScanningMode(true);
}

void StanderdMouse::showStoryboardWindow(const QString& identifier) {
    if (auto* controller = mainStoryboard().instantiate<platform::WindowController>(identifier))
        controller->showWindow();
}

void StanderdMouse::showGridWindow() {
    showStoryboardWindow("GridWindowC");
}

void StanderdMouse::showXYBarWindow() {
    showStoryboardWindow("XYBarWindowController");
}

void StanderdMouse::closeGridWindow() {
    auto windows = platform::windowsTitled(localizedString("GridWindow"));
    for (auto* window : QApplication::topLevelWidgets())
        if (window->accessibleName() == "GRID" && !windows.contains(window)) windows << window;
    for (auto* window : windows) {
        // While a scanning mode runs there is no ruling record and the grid stays.
        auto ruling = rulingRecord();
        if (!ruling) continue;
        ruling->record->setValue("gridVisible", 0);
        save();
        window->close();
    }
}

void StanderdMouse::closeXYBarWindow() {
    for (auto* window : platform::windowsTitled(localizedString("XYBarWindow"))) {
        auto ruling = rulingRecord();
        if (!ruling) continue;
        ruling->record->setValue(ruling->crossBarAttribute, 0);
        save();
        window->close();
    }
}

void StanderdMouse::showStandardOverlays() {
    closeGridAndXYBarWindows();
    if (handsFreeModeOn || xyModeOn || radarModeOn) return;
    standardMouseModel = firstRecord<StandardMouseModel>();
    if (!standardMouseModel) return;
    if (standardMouseModel->gridVisible == 1) {
        standardMouseModel->gridVisible = 1;
        save();
        showGridWindow();
    }
    if (standardMouseModel->xyBar == 1) {
        standardMouseModel->xyBar = 1;
        save();
        showXYBarWindow();
    }
}

void StanderdMouse::showHandsFreeOverlays() {
    closeGridAndXYBarWindows();
    if (!handsFreeModeOn) return;
    handsFreeModel = firstRecord<HandsFreeModel>();
    if (!handsFreeModel) return;
    if (handsFreeModel->gridVisible == 1) {
        handsFreeModel->gridVisible = 1;
        save();
        showGridWindow();
    }
    if (handsFreeModel->xyBarVisible == 1) {
        handsFreeModel->xyBarVisible = 1;
        save();
        showXYBarWindow();
    }
}

void StanderdMouse::showOverlay(bool showXYBars) {
    auto ruling = rulingRecord();
    if (!ruling) return;
    ruling->record->setValue(showXYBars ? ruling->crossBarAttribute : "gridVisible", 1);
    save();
    showXYBars ? showXYBarWindow() : showGridWindow();
}

void StanderdMouse::showGridLabels() {
    auto& grid = sharedGridViewController();
    auto ruling = rulingRecord();
    if (!ruling || ruling->record->value("gridVisible").toInt() != 1) return;
    grid.textVisible = true;
    grid.reloadData();
    grid.startLabelTimer();
}

QColor StanderdMouse::selectedToolbarColor() {
    generalModel = firstRecord<GeneralModel>();
    if (!generalModel) return QColor();
    return paletteColor(generalModel->barcolorSelectedIndex);
}

void StanderdMouse::closeSettingsWindow() {
    for (const auto& title : settingsWindowTitles()) closeEachTitled(title, settingsWindowClosed);
}

void StanderdMouse::closeGridAndXYBarWindows() {
    closeEachTitled(localizedString("GridWindow"));
    closeEachTitled(localizedString("XYBarWindow"));
}

void StanderdMouse::closeRadarWindow() {
    closeEachTitled(localizedString("RotatingView"), [] {
        radarModeOn = false;
        platform::notifications().post("radarCloseNotificationIdentifier");
    });
}
