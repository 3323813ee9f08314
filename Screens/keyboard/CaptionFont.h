#pragma once

#include <QFont>

// The modifier keys' caption font, "PT Sans Caption" (Debian's fonts-paratype), at `pointSize`.
// When the family cannot be found or loaded the keys fall back to the default sans font, and
// one line on standard output says so.
QFont captionFont(qreal pointSize);

// `font` for a key's title. Characters that its family lacks (the Hebrew accents U+059C and
// U+059E) are drawn with "Ezra SIL" (Debian's fonts-sil-ezra); when that cannot be loaded either,
// one line on standard output says so.
QFont titleFont(QFont font, const QString& title);
