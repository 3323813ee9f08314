#include "Applications/AppDelegate.h"

#include "Screens/CommonFunctions.h"
#include "platform/Platform.h"

void AppDelegate::applicationDidFinishLaunching() {
    platform::settingsStore().setUp("ROReduvudIvu");
    sharedCommonFunctions();
}
