#pragma once

#include <QString>
#include <QStringList>

#include <span>

// One phrase the recogniser listens for, with the English phrase that the dispatcher knows it by.
struct VoicePhrase {
    const char* phrase;
    const char* key;
};

// The languages with a phrase list, by a language tag that chooses it and the name the string
// tables give the language.
struct PhraseLanguage {
    int tag;
    const char* name;
};
extern const PhraseLanguage phraseLanguages[5];

// The phrase list of an interface-language tag: Spanish, French, Italian or Portuguese for 102,
// 103, 105 and 106, English for every other tag.
std::span<const VoicePhrase> voicePhraseTable(int tag);
// The language code of that list ("en", "es", "fr", "it", "pt").
QString voicePhraseLanguage(int tag);
// The name the string tables give a phrase list's language code; the code itself when it has
// no list.
QString voicePhraseLanguageName(const QString& language);
// The phrases of the list for `tag`, or for the current `languageTag`, in list order.
QStringList voiceCommandPhrases(int tag);
QStringList voiceCommandPhrases();
// The dispatcher key of a phrase heard with the list of `tag`; empty when the list lacks it.
QString dispatcherKey(int tag, const QString& phrase);
