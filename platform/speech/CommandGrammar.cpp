#include "platform/speech/CommandGrammar.h"

#include <QRegularExpression>
#include <QSet>

namespace platform {

namespace {

const QStringList numberWords = {
    "zero", "one", "two",    "three",  "four",     "five",     "six",     "seven",   "eight",
    "nine", "ten", "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen"};

// Words the dictionary spells apart.
const QHash<QString, QString> respelled = {{"webcam", "web cam"}};

QStringList spelled(const QString& word) {
    static const QRegularExpression functionKey("^f(\\d+)$");
    bool isNumber = false;
    const int number = word.toInt(&isNumber);
    if (isNumber && number >= 0 && number < numberWords.size()) return {numberWords[number]};
    if (const auto match = functionKey.match(word); match.hasMatch())
        return QStringList{"f"} + spelled(match.captured(1));
    if (const auto it = respelled.find(word); it != respelled.end()) return it->split(' ');
    return {word};
}

}  // namespace

QStringList spokenWords(const QString& phrase) {
    QStringList words;
    for (const QString& word : phrase.toLower().replace('-', ' ').split(' ', Qt::SkipEmptyParts))
        words += spelled(word);
    return words;
}

CommandGrammar::CommandGrammar(const QStringList& phrases,
                               const std::function<bool(const QString&)>& known) {
    for (const QString& phrase : phrases) {
        const QStringList words = spokenWords(phrase);
        const bool allKnown = !words.isEmpty() && std::all_of(words.begin(), words.end(), known);
        const QString key = words.join(' ');
        if (!allKnown || byWords_.contains(key)) {
            leftOut_ << phrase;
            continue;
        }
        byWords_.insert(key, phrase);
        entries_.push_back({phrase, words});
    }
}

QStringList CommandGrammar::vocabulary() const {
    QStringList words;
    QSet<QString> seen;
    for (const auto& entry : entries_)
        for (const QString& word : entry.words)
            if (!seen.contains(word)) {
                seen.insert(word);
                words << word;
            }
    return words;
}

QString CommandGrammar::phraseFor(const QString& words) const {
    return byWords_.value(words);
}

}  // namespace platform
