#include "Screens/hands-free/CameraModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <iostream>

#include "Screens/CommonFunctions.h"
#include "Screens/LocalizedString.h"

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
    if (!providedFactory() && !load()) {
        // An alert whose OK only closes it.
        constexpr int informationAlert = 4;
        sharedCommonFunctions().showAlert(localizedString("Handfree Mode"),
                                          localizedString("The camera module could not be loaded."),
                                          false, informationAlert);
        return nullptr;
    }
    return providedFactory()(identifier);
}

void provide(SceneFactory factory) {
    providedFactory() = factory;
}

}  // namespace cameraModule
