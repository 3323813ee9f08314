#include "Screens/settings/RestoreDefaultSettings.h"

#include "Screens/CommonFunctions.h"
#include "Screens/LanguageDefaults.h"
#include "platform/Platform.h"

void restoreDefaultSettings() {
    sharedCommonFunctions().recreateSettingsRecords();
    platform::settingsStore().save();
    platform::notifications().post("keyBoardSettingDefaultValue");
    applyLanguageDefaults(systemLocaleLanguage());
}
