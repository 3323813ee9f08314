#include "Screens/CommonFunctions.h"

#include <iostream>

#include "Screens/MainStoryboard.h"
#include "Screens/ModeState.h"
#include "platform/Platform.h"

namespace {

std::unique_ptr<CommonFunctions> shared;

}  // namespace

CommonFunctions& sharedCommonFunctions() {
    if (!shared) shared = std::make_unique<CommonFunctions>();
    return *shared;
}

void discardSharedCommonFunctions() {
    shared.reset();
}

CommonFunctions::CommonFunctions()
    : keyboardLayouts{"com.apple.keylayout.Danish", "com.apple.keylayout.Hebrew",
                      "com.apple.keylayout.US", "com.apple.keylayout.Portuguese",
                      "com.apple.keylayout.French"},
      storyBoard(mainStoryboard()) {
    fetchLists();
    loadCurrentRecords();
}

// The seven entities, always in this order.
template <typename Visitor>
void CommonFunctions::forEachEntity(Visitor&& visit) {
    visit(settingsKBModal, settingsKBArray);
    visit(generalKBModel, generalKBArray);
    visit(clickOptionModel, clickOptionArray);
    visit(voiceCommandModel, voiceCommandArray);
    visit(radarMouseModel, radarMouseModelArray);
    visit(standardMousModel, standardModelArray);
    visit(xyMouseMovementModel, xyMouseMovementArray);
}

void CommonFunctions::fetchLists() {
    auto& store = platform::settingsStore();
    forEachEntity([&]<typename Model>(std::shared_ptr<Model>&, RecordList<Model>& list) {
        list = platform::fetchAll<Model>(store);
    });
}

void CommonFunctions::loadCurrentRecords() {
    auto& store = platform::settingsStore();
    forEachEntity([&]<typename Model>(std::shared_ptr<Model>& current, RecordList<Model>& list) {
        if (list && !list->empty()) {
            current = list->front();
            return;
        }
        current = platform::create<Model>(store);
        if (auto error = store.save())
            std::cerr << "Saving a new " << Model::entityName << " record failed: " << *error
                      << "\n";
    });
}

void CommonFunctions::recreateSettingsRecords() {
    auto& store = platform::settingsStore();
    // The old records go first, so the store keeps one record per entity.
    forEachEntity([&]<typename Model>(std::shared_ptr<Model>& current, RecordList<Model>&) {
        store.deleteAll(Model::entityName);
        current = platform::create<Model>(store);
    });
    fetchLists();
    loadCurrentRecords();
}

void CommonFunctions::showAlert(const QString& title, const QString& message, bool showCancel,
                                int type) {
    showAlertWithCompletion(title, message, showCancel, type, nullptr);
}

void CommonFunctions::showAlertWithCompletion(const QString& title, const QString& message,
                                              bool showCancel, int type,
                                              std::function<void(int)> completion) {
    if (alertShowing) return;
    alertTitle = title;
    alertMessage = message;
    alertShowsCancel = showCancel;
    alertType = type;
    alertBoxWC = mainStoryboard().instantiate<AlertBoxWC>("AlertBoxWC");
    // The lock stands only while a dialog is really up, so a failed one blocks nothing.
    alertShowing = false;
    if (!alertBoxWC) return;
    if (completion && alertBoxWC->contentViewController())
        alertBoxWC->contentViewController()->completion = std::move(completion);
    alertBoxWC->showWindow();
    alertShowing = true;
}
