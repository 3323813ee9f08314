#pragma once

#include <QString>
#include <QStringList>

#include <span>

// One phrase the recogniser listens for, with the English phrase that the dispatcher knows it by.
struct VoicePhrase {
    const char* phrase;
    const char* key;
};

// The phrase list of an interface-language tag: Spanish, French, Italian or Portuguese for 102,
// 103, 105 and 106, English for every other tag.
std::span<const VoicePhrase> voicePhraseTable(int tag);
// The language code of that list ("en", "es", "fr", "it", "pt").
QString voicePhraseLanguage(int tag);
// The phrases of the list for `tag`, or for the current `languageTag`, in list order.
QStringList voiceCommandPhrases(int tag);
QStringList voiceCommandPhrases();
// The dispatcher key of a phrase heard with the list of `tag`; empty when the list lacks it.
QString dispatcherKey(int tag, const QString& phrase);
