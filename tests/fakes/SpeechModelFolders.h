#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace fakes {

// Speech model folders of other layouts, in a temporary folder: the files of Debian's English
// model linked under other names, and dictionaries written by the test.
class SpeechModelFolders {
  public:
    // Where each folder below is made; paths are relative to it.
    QString root() const { return temporary_.path(); }
    QString path(const QString& relative) const { return root() + '/' + relative; }
    // The English acoustic model's files, linked into the folder `relative`.
    bool linkEnglishAcousticModel(const QString& relative);
    // The English dictionary, linked as the file `relative`.
    bool linkEnglishDictionary(const QString& relative);
    bool write(const QString& relative, const QByteArray& text);

  private:
    QTemporaryDir temporary_;
};

}  // namespace fakes
