#include <gtest/gtest.h>

#include <QSet>

#include "Screens/ModeState.h"
#include "Screens/voice/VoiceCommandPhrases.h"
#include "platform/speech/CommandGrammar.h"

namespace {

QStringList englishKeys() {
    QStringList keys;
    for (const auto& entry : voicePhraseTable(101)) keys << QString::fromUtf8(entry.key);
    return keys;
}

// Which section of the list an English key belongs to, by where the English list has it.
int sectionOf(const QString& key) {
    static const QStringList keys = englishKeys();
    static const int ends[] = {45, 145, 160, 196, 221, 226, 250, 252, 264};
    const int at = keys.indexOf(key);
    for (int section = 0; section < 9; ++section)
        if (at < ends[section]) return section;
    return -1;
}

TEST(VoicePhrasesTest, EachListHasItsSizeAndSectionsInTheEnglishOrder) {
    struct Row {
        int tag;
        std::vector<int> sections;
    };
    const Row rows[] = {
        {101, {45, 100, 15, 36, 25, 5, 24, 2, 12}}, {102, {44, 100, 16, 36, 25, 5, 24, 2, 12}},
        {103, {46, 100, 16, 36, 25, 5, 24, 2, 12}}, {105, {44, 100, 17, 36, 25, 5, 24, 2, 12}},
        {106, {44, 100, 16, 36, 25, 5, 24, 2, 12}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        std::vector<int> counts(9);
        int previous = -1;
        QSet<QString> phrases;
        for (const auto& entry : voicePhraseTable(row.tag)) {
            const int section = sectionOf(QString::fromUtf8(entry.key));
            ASSERT_GE(section, 0) << entry.phrase << " reaches no key";
            EXPECT_GE(section, previous) << entry.phrase << " is out of its section";
            previous = section;
            ++counts[section];
            EXPECT_FALSE(phrases.contains(entry.phrase)) << entry.phrase << " twice";
            phrases.insert(entry.phrase);
        }
        EXPECT_EQ(counts, row.sections);
    }
}

TEST(VoicePhrasesTest, ListFollowsTheLanguageTagWithEnglishForEveryOther) {
    const std::pair<int, qsizetype> rows[] = {{100, 264}, {101, 264}, {102, 264}, {103, 266},
                                              {104, 264}, {105, 265}, {106, 264}, {0, 264}};
    for (const auto& [tag, size] : rows) {
        languageTag = tag;
        EXPECT_EQ(voiceCommandPhrases().size(), size) << tag;
    }
    languageTag = 104;
    EXPECT_EQ(voiceCommandPhrases().first(), "Start X Y mouse");
    languageTag = 103;
    EXPECT_TRUE(voiceCommandPhrases().contains("Démarrer souris webcam"));
    EXPECT_TRUE(voiceCommandPhrases().contains("Démarrer souris mains-libres"));
    languageTag = 106;
    for (const QString& phrase : voiceCommandPhrases())
        EXPECT_FALSE(phrase.startsWith("Ir a ") && phrase.endsWith(" 10")) << qPrintable(phrase);
    languageTag = 0;
}

TEST(VoicePhrasesTest, PhrasesReachTheirDispatcherKeysInTheirOwnLanguageOnly) {
    struct Row {
        int tag;
        const char* phrase;
        const char* key;
    };
    const Row rows[] = {
        {101, "Show grid", "Show grid"},
        {104, "Cancel", "Cancel"},
        {100, "Cancel", "Cancel"},
        {103, "Démarrer souris webcam", "Start hands-free mouse"},
        {103, "Démarrer souris mains-libres", "Start hands-free mouse"},
        {103, "Sortir", "Exit application"},
        {102, "Salir", "Exit"},
        {106, "Ir a C 11", "Go to C 10"},
        {106, "Ir a C 1", "Go to C 1"},
        {106, "Switch Apps", "Switch Apps"},
        {105, "Caps lock on", "caps lock on"},
        {105, "Premi numero 7", "Press number 7"},
        {102, "Pulsar F15", "Press F15"},
        {105, "Metti clic automatico in pausa", "Pause auto click"},
        {101, "show grid", ""},
        {101, "Ir a C 11", ""},
        {102, "WebCam calibration", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(dispatcherKey(row.tag, QString::fromUtf8(row.phrase)), row.key)
            << row.tag << " " << row.phrase;
}

// Numbers, letters and function keys by their names in the phrase's language; a name the
// dictionary lacks gives way to the next form.
TEST(VoicePhrasesTest, PhrasesAreSpokenAsDictionaryWordsOfTheirLanguage) {
    struct Row {
        const char* language;
        const char* phrase;
        QSet<QString> lacking;
        const char* words;
    };
    const Row rows[] = {
        {"en", "Press F10", {}, "press f ten"},
        {"en", "Press F1", {}, "press f one"},
        {"en", "Start hands-free mouse", {}, "start hands free mouse"},
        {"en", "WebCam calibration", {"webcam"}, "web cam calibration"},
        {"en", "Go to A 10", {}, "go to a ten"},
        {"en", "Press number 0", {}, "press number zero"},
        {"en", "Start X Y mouse", {}, "start x y mouse"},
        {"es", "Pulsar F10", {}, "pulsar efe diez"},
        {"es", "Ir en J 7", {}, "ir en jota siete"},
        {"es", "Iniciar mouse X Y", {}, "iniciar mouse equis ye"},
        {"es", "Ir a la izquierda", {}, "ir a la izquierda"},
        {"fr", "Taper F15", {}, "taper effe quinze"},
        {"fr", "Taper F15", {"effe"}, "taper f quinze"},
        {"fr", "Aller à H 9", {}, "aller à hache neuf"},
        {"fr", "Démarrer souris webcam", {}, "démarrer souris webcam"},
        {"fr", "Taper Point d'exclamation", {"d'exclamation"}, "taper point d' exclamation"},
        {"it", "Vai a J 10", {}, "vai a i lunga dieci"},
        {"it", "Premi numero 8", {}, "premi numero otto"},
        {"pt", "Ir a A 11", {}, "ir a a onze"},
        {"pt", "Pressione F2", {}, "pressione efe dois"},
        {"pt", "Pressione W", {"dáblio"}, "pressione w"},
        {"fr", "Taper F15", {"effe", "f"}, ""},
    };
    for (const Row& row : rows) {
        const auto known = [&](const QString& word) { return !row.lacking.contains(word); };
        EXPECT_EQ(
            platform::spokenWords(QString::fromUtf8(row.phrase), row.language, known).join(' '),
            QString::fromUtf8(row.words))
            << row.language << " " << row.phrase;
    }
}

TEST(VoicePhrasesTest, GrammarLeavesOutUnspeakablePhrasesAndMapsWordsBack) {
    const QSet<QString> dictionary = {"show", "grid", "hide"};
    const platform::CommandGrammar grammar(
        {"Show grid", "Hide grid", "show grid", "Show wombat"}, "en",
        [&](const QString& word) { return dictionary.contains(word); });
    EXPECT_EQ(grammar.leftOut(), (QStringList{"show grid", "Show wombat"}));
    EXPECT_EQ(grammar.phraseFor("hide grid"), "Hide grid");
    EXPECT_EQ(grammar.phraseFor("show grid"), "Show grid");
    EXPECT_EQ(grammar.phraseFor("grid"), "");
    EXPECT_EQ(grammar.vocabulary(), (QStringList{"show", "grid", "hide"}));
}

}  // namespace
