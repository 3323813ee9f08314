#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace platform {

// The words a phrase is spoken as, in the recogniser dictionary's spelling: lower case, numbers
// and function keys spelled out ("Press F10" is "press f ten"), hyphens as spaces.
QStringList spokenWords(const QString& phrase);

// The phrases of one command list as word sequences, and the way back from words heard to the
// exact phrase.
class CommandGrammar {
  public:
    // `known` says whether the dictionary has a word; a phrase with an unknown word is left out.
    CommandGrammar(const QStringList& phrases, const std::function<bool(const QString&)>& known);

    struct Entry {
        QString phrase;
        QStringList words;
    };
    const std::vector<Entry>& entries() const { return entries_; }
    const QStringList& leftOut() const { return leftOut_; }
    // Every distinct word of the entries.
    QStringList vocabulary() const;
    // The exact phrase of a word sequence; empty when it is none of the list's.
    QString phraseFor(const QString& words) const;

  private:
    std::vector<Entry> entries_;
    QStringList leftOut_;
    QHash<QString, QString> byWords_;
};

}  // namespace platform
