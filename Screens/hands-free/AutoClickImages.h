#pragma once

#include <QImage>
#include <QString>

// The click-type bar's button images by name: "play", "pause", "drag", "right", "double".
// Opaque strokes on a transparent ground, so that tinting colours the whole symbol; a null
// image for any other name.
QImage autoClickImage(const QString& name);
