#pragma once

#include <QString>

// Whether the desktop has the keyboard layout `identifier`; with `select`, it is also enabled
// when needed and made the current layout. Without `select` nothing changes.
bool selectInputSource(const QString& identifier, bool select);
