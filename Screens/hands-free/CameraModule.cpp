#include "Screens/hands-free/CameraModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <iostream>

#include "Screens/CommonFunctions.h"
#include "Screens/LocalizedString.h"
#include "platform/video/VideoDevices.h"

namespace cameraModule {

namespace {

SceneFactory& providedFactory() {
    static SceneFactory factory = nullptr;
    return factory;
}

// Next to the program in the build tree, in the program's library folder once installed.
QStringList moduleDirectories() {
    const QString programDir = QCoreApplication::applicationDirPath();
    return {programDir, QDir(programDir).filePath(CORVANE_INSTALLED_MODULE_DIR)};
}

bool load() {
    QString errors;
    for (const QString& dir : moduleDirectories()) {
        const QString path = QDir(dir).filePath(CORVANE_CAMERA_MODULE);
        if (!QFile::exists(path)) continue;
        QLibrary module(path);
        // Never unloaded: the camera's reader threads may outlive a session.
        module.setLoadHints(QLibrary::PreventUnloadHint);
        if (module.load() && providedFactory()) return true;
        errors += module.errorString() + '\n';
    }
    std::cerr << "The camera module could not be loaded: "
              << (errors.isEmpty() ? QStringLiteral("not found\n") : errors).toStdString();
    return false;
}

}  // namespace

QObject* instantiate(const QString& identifier) {
    if (!providedFactory()) {
        // Without a camera the module would load only to fail, and it cannot be unloaded again
        // (its reader threads may outlive a session): a start that cannot work loads nothing.
        const bool noCamera = platform::cameras().empty();
        if (noCamera || !load()) {
            const auto message = noCamera ? "No camera is connected, so the hands-free mode "
                                            "cannot start."
                                          : "The camera module could not be loaded.";
            std::cerr << message << "\n";
            // An alert whose OK only closes it.
            constexpr int informationAlert = 4;
            sharedCommonFunctions().showAlert(localizedString("Handfree Mode"),
                                              localizedString(message), false, informationAlert);
            return nullptr;
        }
    }
    return providedFactory()(identifier);
}

void provide(SceneFactory factory) {
    providedFactory() = factory;
}

}  // namespace cameraModule
