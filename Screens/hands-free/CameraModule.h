#pragma once

#include <QObject>
#include <QString>

// The camera and vision code, with OpenCV and everything its modules pull in, is a library of
// its own, loaded when a camera mode first starts so the idle program maps none of it. It
// shares the program's one copy of its services and state.
namespace cameraModule {

// Makes the controller of a camera scene; nothing for an unknown identifier.
using SceneFactory = QObject* (*)(const QString& identifier);

// The controller of this camera scene, loading the module first where it is not yet loaded;
// nothing, with the user told, when it cannot load.
QObject* instantiate(const QString& identifier);
// Called by the module as it loads.
void provide(SceneFactory factory);

}  // namespace cameraModule
