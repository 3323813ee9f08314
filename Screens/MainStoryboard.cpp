#include "Screens/MainStoryboard.h"

#include "Custom Views/Categories/ColorPicker.h"
#include "Screens/AlertBoxWC.h"
#include "Screens/Radar/RadarController.h"
#include "Screens/ViewController.h"
#include "Screens/hands-free/AutoClickWC.h"
#include "Screens/hands-free/CameraModule.h"
#include "Screens/hands-free/GridWindowController.h"
#include "Screens/hands-free/NoFaceWindowController.h"
#include "Screens/hands-free/XYBarWindowController.h"
#include "Screens/hands-free/blackWC.h"
#include "Screens/keyboard/KeyboardWC.h"
#include "Screens/scanning-bars/XYMouseVC.h"
#include "Screens/settings/SettingWindowController.h"

platform::Storyboard& mainStoryboard() {
    auto& storyboard = platform::Storyboard::named("Main");
    if (!storyboard.hasScene("AlertBoxWC")) {
        storyboard.registerScene("AlertBoxWC", [] { return new AlertBoxWC; });
        storyboard.registerScene("ViewController", [] { return new ViewController; });
        storyboard.registerScene("ColorPicker", [] { return new ColorPicker; });
        storyboard.registerScene("XYMouseVC", [] { return new XYMouseVC; });
        storyboard.registerScene("RadarController", [] { return new RadarController; });
        storyboard.registerScene("KeyboardWC", [] { return new KeyboardWC; });
        storyboard.registerScene("SettingWindowController",
                                 [] { return new SettingWindowController; });
        storyboard.registerScene("blackWC", [] { return new blackWC; });
        storyboard.registerScene("AutoClickWC", [] { return new AutoClickWC; });
        for (const char* camera : {"CameraViewController", "CameraCV"})
            storyboard.registerScene(camera,
                                     [camera] { return cameraModule::instantiate(camera); });
        storyboard.registerScene("NoFaceWindowController",
                                 [] { return new NoFaceWindowController; });
        storyboard.registerScene("GridWindowC", [] { return new GridWindowController; });
        storyboard.registerScene("XYBarWindowController", [] { return new XYBarWindowController; });
    }
    return storyboard;
}
