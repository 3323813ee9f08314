#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// Whether the recogniser's dictionary has a word.
using KnownWord = std::function<bool(const QString& word)>;

// The words a phrase of `language` ("en", "es", "fr", "it", "pt") is spoken as, in a recogniser
// dictionary's spelling: lower case, hyphens as spaces, and numbers, letters and function keys
// by their names in that language ("Press F10" is "press f ten", "Taper F10" is "taper effe
// dix"). A part the dictionary lacks is tried in its other forms (a letter's name, then the
// letter itself); empty when some part has no form the dictionary knows.
QStringList spokenWords(const QString& phrase, const QString& language, const KnownWord& known);

}  // namespace platform
