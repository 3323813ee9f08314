#include "Screens/settings/RestoreDefaultSettings.h"

#include "Screens/CommonFunctions.h"
#include "Screens/L102Language.h"
#include "Screens/LanguageDefaults.h"
#include "Screens/UIElementUtilities.h"
#include "Screens/hands-free/StanderdMouse.h"
#include "Screens/settings/GeneralView.h"
#include "model/HandsFreeModel.h"
#include "model/ScreenReadingModel.h"
#include "platform/Platform.h"

namespace {

// The status-bar items, shown or hidden again by the new record's flags.
const char* const statusItemNotifications[] = {"xyModeToolbar",       "radarModeToolbar",
                                               "handFreeModeToolbar", "voiceToolbar",
                                               "speechToolbar",       "keyboardToolbar"};

// The entities that the hub holds no record of.
template <typename Model>
void recreate(platform::SettingsStore& store) {
    store.deleteAll(Model::entityName);
    platform::create<Model>(store);
}

}  // namespace

void restoreDefaultSettings() {
    auto& store = platform::settingsStore();
    // Every entity ends with exactly one new record, all written by one save.
    sharedCommonFunctions().recreateSettingsRecords();
    // Start at login follows the new record, as its box will say.
    if (const auto& general = sharedCommonFunctions().generalKBModel;
        general && general->windowStartUp == 0)
        UIElementUtilities::deleteFromLoginItems();
    recreate<HandsFreeModel>(store);
    recreate<ScreenReadingModel>(store);
    L102Language::setLanguage("en");
    if (!applyLanguageDefaults(systemLocaleLanguage())) store.save();

    // Every holder takes its new record.
    platform::notifications().post("keyBoardSettingDefaultValue");
    // An open on-screen keyboard rereads its record with its zoom, then redraws its captions.
    platform::notifications().post("keyboardSizeFromSettings");
    platform::notifications().post("KeyboardLangChnage");
    if (sharedGeneralView) {
        sharedGeneralView->refresh();
        sharedGeneralView->setUpControls();
    }
    sharedStanderdMouse().closeGridAndXYBarWindows();
    for (const char* name : statusItemNotifications) platform::notifications().post(name);
    platform::notifications().post("generalNotification");

    auto& defaults = platform::preferences().standard();
    defaults.setValue("isAppLanguageSetUpComplete", true);
    defaults.synchronize();
}
