#pragma once

#include <QString>

namespace platform {

// Whether a process of this user has `name` as its command name (at most 15 characters, as the
// kernel keeps it), however it was started.
bool userRunsProcessNamed(const QString& name);

}  // namespace platform
