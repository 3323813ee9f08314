#include "Screens/hands-free/GridViewController.h"

#include "Screens/ColorPalette.h"
#include "Screens/ModeState.h"
#include "platform/Platform.h"

namespace {

QPointer<GridViewController> loaded;
std::unique_ptr<GridViewController> plain;

template <typename Model>
std::shared_ptr<Model> firstRecord() {
    auto records = platform::fetchAll<Model>(platform::settingsStore());
    return records && !records->empty() ? records->front() : nullptr;
}

}  // namespace

GridViewController& sharedGridViewController() {
    if (loaded) return *loaded;
    if (!plain) plain = std::make_unique<GridViewController>();
    return *plain;
}

void discardSharedGridViewController() {
    plain.reset();
}

GridViewController::GridViewController(GridView* view) : QObject(view), view_(view) {
    if (view_) viewDidLoad();
}

void GridViewController::viewDidLoad() {
    loaded = this;
    loadGridSettings();
    observer_ = platform::notifications().addObserver(
        "NotificationIdentifier", [this](const platform::Notification&) { loadGridSettings(); });
    startLabelTimer();
}

void GridViewController::startLabelTimer() {
    timer_ =
        platform::scheduler().schedule(platform::seconds(labelSeconds), [this] { hideLabels(); });
}

void GridViewController::hideLabels() {
    textVisible = false;
    reloadData();
    timer_.cancel();
}

// Missing records leave colour and width as they were.
void GridViewController::loadGridSettings() {
    if (handsFreeModeOn) {
        if ((handsFreeModel = firstRecord<HandsFreeModel>())) {
            gridColor = paletteColor(handsFreeModel->gridColorSelectedIndex);
            gridwidth = handsFreeModel->gridWidthCount;
        }
    } else if ((standardMousModel = firstRecord<StandardMouseModel>())) {
        gridColor = paletteColor(standardMousModel->gridColorSelectedIndex);
        gridwidth = standardMousModel->gridWidth;
    }
    reloadData();
}

void GridViewController::reloadData() {
    if (view_) view_->setAppearance(gridColor, gridwidth, textVisible);
}
