#pragma once

#include <QFont>

// The modifier keys' caption font, "PT Sans Caption" (Debian's fonts-paratype), at `pointSize`.
// When the family cannot be found or loaded the keys fall back to the default sans font, and
// one line on standard output says so.
QFont captionFont(qreal pointSize);
