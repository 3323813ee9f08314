#include "platform/speech/SpokenWords.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <vector>

namespace platform {

namespace {

// The names of the numbers 0 to 15 (the grid's rows, the digits, the function keys) and of the
// letters A to Z; no name where the dictionary spells the letter as itself.
struct LanguageNames {
    const char* language;
    std::array<const char*, 16> numbers;
    std::array<const char*, 26> letters;
};

const LanguageNames languages[] = {
    {"en",
     {"zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
      "eleven", "twelve", "thirteen", "fourteen", "fifteen"},
     {}},
    {"es",
     {"cero", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve", "diez",
      "once", "doce", "trece", "catorce", "quince"},
     {"a",    "be", "ce",  "de",  "e",         "efe",   "ge", "hache", "i",
      "jota", "ka", "ele", "eme", "ene",       "o",     "pe", "cu",    "erre",
      "ese",  "te", "u",   "uve", "uve doble", "equis", "ye", "zeta"}},
    {"fr",
     {"zéro", "un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix", "onze",
      "douze", "treize", "quatorze", "quinze"},
     {"a",    "bé", "cé",   "dé",   "e",         "effe", "gé",     "hache", "i",
      "ji",   "ka", "elle", "emme", "enne",      "o",    "pé",     "ku",    "erre",
      "esse", "té", "u",    "vé",   "double vé", "ixe",  "i grec", "zède"}},
    {"it",
     {"zero", "uno", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove", "dieci",
      "undici", "dodici", "tredici", "quattordici", "quindici"},
     {"a",       "bi",    "ci",   "di",   "e",         "effe", "gi",      "acca", "i",
      "i lunga", "cappa", "elle", "emme", "enne",      "o",    "pi",      "cu",   "erre",
      "esse",    "ti",    "u",    "vu",   "doppia vu", "ics",  "ipsilon", "zeta"}},
    {"pt",
     {"zero", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove", "dez",
      "onze", "doze", "treze", "quatorze", "quinze"},
     {"a",    "bê", "cê",  "dê",  "é",      "efe", "gê",      "agá", "i",
      "jota", "cá", "ele", "eme", "ene",    "ó",   "pê",      "quê", "erre",
      "esse", "tê", "u",   "vê",  "dáblio", "xis", "ípsilon", "zê"}},
};

const LanguageNames& namesOf(const QString& language) {
    const auto found = std::find_if(std::begin(languages), std::end(languages),
                                    [&](const auto& names) { return language == names.language; });
    return found == std::end(languages) ? languages[0] : *found;
}

using Forms = std::vector<QStringList>;

QStringList words(const char* text) {
    return QString::fromUtf8(text).split(' ');
}

Forms letterForms(const LanguageNames& names, QChar letter) {
    Forms forms;
    if (const char* name = names.letters[letter.unicode() - 'A']) forms.push_back(words(name));
    forms.push_back({QString(letter).toLower()});
    return forms;
}

Forms numberForms(const LanguageNames& names, const QString& digits) {
    const int number = digits.toInt();
    if (number < int(names.numbers.size())) return {words(names.numbers[number])};
    return {{digits}};
}

// Words the dictionary may spell apart.
Forms wordForms(const QString& word) {
    Forms forms = {{word}};
    if (word == "webcam") forms.push_back({"web", "cam"});
    // "d'exclamation" may be listed as "d'" and "exclamation".
    if (const int apostrophe = word.indexOf('\''); apostrophe > 0 && apostrophe + 1 < word.size())
        forms.push_back({word.left(apostrophe + 1), word.mid(apostrophe + 1)});
    return forms;
}

// The forms of one part of a phrase, most fitting first. Letters are capitals in the phrase
// lists ("Ir a A 1": the first "a" is a word, the second the letter).
Forms partForms(const LanguageNames& names, const QString& part) {
    static const QRegularExpression number("^\\d+$");
    static const QRegularExpression functionKey("^F(\\d+)$");
    if (part.size() == 1 && part[0] >= 'A' && part[0] <= 'Z') return letterForms(names, part[0]);
    if (number.match(part).hasMatch()) return numberForms(names, part);
    if (const auto key = functionKey.match(part); key.hasMatch()) {
        Forms forms;
        for (const QStringList& letter : letterForms(names, 'F'))
            for (const QStringList& digits : numberForms(names, key.captured(1)))
                forms.push_back(letter + digits);
        return forms;
    }
    return wordForms(part.toLower());
}

}  // namespace

QStringList spokenWords(const QString& phrase, const QString& language, const KnownWord& known) {
    const LanguageNames& names = namesOf(language);
    QStringList spoken;
    for (const QString& part : QString(phrase).replace('-', ' ').split(' ', Qt::SkipEmptyParts)) {
        const Forms forms = partForms(names, part);
        const auto said = std::find_if(forms.begin(), forms.end(), [&](const QStringList& form) {
            return std::all_of(form.begin(), form.end(), known);
        });
        if (said == forms.end()) return {};
        spoken += *said;
    }
    return spoken;
}

}  // namespace platform
