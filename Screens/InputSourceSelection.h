#pragma once

#include <QString>

// Whether the desktop has the keyboard layout `identifier`; with `select`, it is also enabled
// when needed and made the current layout. Without `select` nothing changes. An enable the
// desktop refuses gives false; one that fails later, once the desktop has tried, is told to
// the user in the program's alert.
bool selectInputSource(const QString& identifier, bool select);
