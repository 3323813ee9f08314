// The General pane's language buttons: a change is stored and completed by a restart.
#include <map>

#include "Screens/ApplicationTermination.h"
#include "Screens/CommonFunctions.h"
#include "Screens/L102Language.h"
#include "Screens/LanguageDefaults.h"
#include "Screens/LocalizedString.h"
#include "Screens/SharedObjects.h"
#include "Screens/settings/GeneralView.h"
#include "Screens/settings/KeyboardSettingVC.h"
#include "Screens/settings/PaneControls.h"
#include "Screens/settings/SettingWindowController.h"
#include "platform/Platform.h"

namespace {

// The Spanish and Italian rows take the US layout here, unlike the tags the settings window
// applies at its showing: each table is kept as the program has always had it.
const std::map<int, LanguageChange>& languageChanges() {
    static const std::map<int, LanguageChange> table{
        {100, {100, "da", 100, nullptr}}, {101, {101, "en", 102, "en-US"}},
        {102, {102, "es", 102, "es-ES"}}, {103, {103, "fr", 104, "fr-FR"}},
        {104, {104, "he", 101, nullptr}}, {105, {105, "it", 102, "it-IT"}},
        {106, {106, "pt", 103, "pt-BR"}},
    };
    return table;
}

constexpr int hebrewTag = 104;
constexpr int languageAlertType = 6;
const auto reopenDelay = platform::seconds(0.5);

}  // namespace

std::optional<LanguageChange> languageChangeForTag(int tag) {
    const auto row = languageChanges().find(tag);
    if (row == languageChanges().end()) return std::nullopt;
    return row->second;
}

void GeneralView::showSettingsWindow() {
    ::showSettingsWindow();
}

void GeneralView::confirmLanguageChange(PaneButton* sender) {
    const int tag = tagOf(sender);
    setPlainButtonLook(sender);
    const QString codeInUse = L102Language::currentLanguage();
    if (languageChangeForTag(tag)) {
        // Bound to the change, not to the pane: the settings window may be closed before the
        // answer comes, and the answer still stores the language and restarts.
        sharedCommonFunctions().showAlertWithCompletion(
            localizedString("Language change"),
            localizedString("You need to exit and restart the application for completing the "
                            "language change process.\nDo you want to exit the application now?"),
            true, languageAlertType, [tag, codeInUse](int result) {
                GeneralView::applyLanguageAndQuit(tag, codeInUse, result);
            });
    }
    platform::settingsStore().save();
}

void GeneralView::applyLanguageAndQuit(int tag, const QString& codeInUse, int result) {
    const auto change = languageChangeForTag(tag);
    if (result != 0 || !change) return;
    auto& store = platform::settingsStore();
    if (const auto model = platform::currentRecord<GeneralModel>(store))
        model->languageBtnTag = tag;
    if (const auto& keyboard = sharedCommonFunctions().settingsKBModal)
        keyboard->layoutBtnTag = change->layoutBtnTag;
    store.save();
    // Hebrew is laid out right to left: its windows are closed, whether or not it is in use.
    if (tag == hebrewTag) closeToolbarPopover();
    if (codeInUse != change->code) {
        L102Language::setLanguage(change->code);
        showSettingsWindow();
        if (tag == hebrewTag) {
            platform::scheduler().post(reopenDelay, KeyboardSettingVC::reopenToolbarPopover);
        } else if (codeInUse == "he") {
            closeToolbarPopover();
            showSettingsWindow();
            platform::scheduler().post(reopenDelay, KeyboardSettingVC::reopenToolbarPopover);
        }
        if (change->dictationLocale) writeDictationLocale(change->dictationLocale);
    }
    // Also without a change: the user agreed to quit. The program starts again by itself, as
    // its user may have no other way to start it.
    terminateApplicationAndRestart(nullptr);
}
