#include "tests/fakes/SpeechModelFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/speech/SphinxSpeechRecognition.h"

namespace fakes {

namespace {

QString englishFolder() {
    return platform::SphinxSpeechRecognition::defaultModelFolder("en");
}

bool makeParent(const QString& file) {
    return QDir().mkpath(QFileInfo(file).path());
}

}  // namespace

bool SpeechModelFolders::linkEnglishAcousticModel(const QString& relative) {
    const QDir model(englishFolder() + "/en-us");
    const QStringList files = model.entryList(QDir::Files);
    if (files.isEmpty() || !QDir().mkpath(path(relative))) return false;
    for (const QString& file : files)
        if (!QFile::link(model.filePath(file), path(relative) + '/' + file)) return false;
    return true;
}

bool SpeechModelFolders::linkEnglishDictionary(const QString& relative) {
    return makeParent(path(relative)) &&
           QFile::link(englishFolder() + "/cmudict-en-us.dict", path(relative));
}

bool SpeechModelFolders::write(const QString& relative, const QByteArray& text) {
    QFile file(path(relative));
    return makeParent(file.fileName()) && file.open(QIODevice::WriteOnly) &&
           file.write(text) == text.size();
}

}  // namespace fakes
