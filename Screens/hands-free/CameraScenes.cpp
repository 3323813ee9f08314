// The camera module's scenes, handed to the program as the module loads.
#include <functional>
#include <map>

#include "Screens/hands-free/CameraCV.h"
#include "Screens/hands-free/CameraModule.h"
#include "Screens/hands-free/CameraViewController.h"

namespace {

QObject* makeScene(const QString& identifier) {
    static const std::map<QString, std::function<QObject*()>> scenes = {
        {"CameraViewController", [] { return new CameraViewController; }},
        {"CameraCV", [] { return new CameraCV; }},
    };
    const auto found = scenes.find(identifier);
    return found == scenes.end() ? nullptr : found->second();
}

const bool provided = (cameraModule::provide(makeScene), true);

}  // namespace
