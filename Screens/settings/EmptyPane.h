#pragma once

#include <QString>
#include <QWidget>

// The view of a settings pane whose controls are not part of the program yet: the container
// shows it where that pane goes, named after the pane's class.
QWidget* emptyPane(const QString& className);
