#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "platform/speech/SpokenWords.h"

namespace platform {

// The phrases of one command list as word sequences, and the way back from words heard to the
// exact phrase.
class CommandGrammar {
  public:
    // The phrases are of `language`, spoken as `spokenWords` says; a phrase that cannot be
    // spoken in the dictionary's words is left out.
    CommandGrammar(const QStringList& phrases, const QString& language, const KnownWord& known);

    struct Entry {
        QString phrase;
        QStringList words;
    };
    const std::vector<Entry>& entries() const { return entries_; }
    const QStringList& leftOut() const { return leftOut_; }
    // Every distinct word of the entries.
    QStringList vocabulary() const;
    // The entry of a word sequence; none when it is none of the list's.
    std::optional<std::size_t> entryFor(const QString& words) const;
    // The exact phrase of a word sequence; empty when it is none of the list's.
    QString phraseFor(const QString& words) const;

  private:
    std::vector<Entry> entries_;
    QStringList leftOut_;
    QHash<QString, std::size_t> byWords_;
};

}  // namespace platform
