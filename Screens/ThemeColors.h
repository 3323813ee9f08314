#pragma once

#include <QColor>

// The program's four theme colours.
const QColor& themeBlueColor();
const QColor& lightBackgroundColor();
const QColor& selectedBackgroundColor();
const QColor& accentRedColor();
