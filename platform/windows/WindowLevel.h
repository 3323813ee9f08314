#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace platform {

// The program's windows stack in order of their numeric level, all above other applications'
// normal windows: 500 the dwell overlay, 1000 click feedback, 1500 grid and cross bars, 1501
// keyboard and click-type bar, 9998 the alert dialog and an open drop-down list, 9999 the
// scanning modes. They stay above the windows of other applications mapped or restacked later,
// popups and menus included.
void setWindowLevel(QWidget* window, int level);
int windowLevel(const QWidget* window);
// Raises the visible windows that have a level, lowest first, so the highest ends on top.
void raiseWindowsByLevel();

// The program's top-level windows with exactly this title, front to back.
QList<QWidget*> windowsTitled(const QString& title);
void closeWindowsTitled(const QString& title);

}  // namespace platform
