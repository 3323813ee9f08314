#include "platform/speech/CommandGrammar.h"

#include <QSet>

namespace platform {

CommandGrammar::CommandGrammar(const QStringList& phrases, const QString& language,
                               const KnownWord& known) {
    for (const QString& phrase : phrases) {
        const QStringList words = spokenWords(phrase, language, known);
        const QString key = words.join(' ');
        if (words.isEmpty() || byWords_.contains(key)) {
            leftOut_ << phrase;
            continue;
        }
        byWords_.insert(key, entries_.size());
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

std::optional<std::size_t> CommandGrammar::entryFor(const QString& words) const {
    const auto found = byWords_.constFind(words);
    if (found == byWords_.constEnd()) return std::nullopt;
    return *found;
}

QString CommandGrammar::phraseFor(const QString& words) const {
    const auto entry = entryFor(words);
    return entry ? entries_[*entry].phrase : QString();
}

}  // namespace platform
