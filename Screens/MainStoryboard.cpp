#include "Screens/MainStoryboard.h"

#include "Screens/AlertBoxWC.h"
#include "Screens/settings/SettingWindowController.h"

platform::Storyboard& mainStoryboard() {
    auto& storyboard = platform::Storyboard::named("Main");
    if (!storyboard.hasScene("AlertBoxWC")) {
        storyboard.registerScene("AlertBoxWC", [] { return new AlertBoxWC; });
        storyboard.registerScene("SettingWindowController",
                                 [] { return new SettingWindowController; });
    }
    return storyboard;
}
