// Writes the voice-command page of every phrase language, voice-commands.LANGUAGE.html, into a
// folder, from the phrase tables the recogniser listens with.
#include <QDir>
#include <QSaveFile>
#include <QSet>

#include <iostream>

#include "Screens/voice/VoiceCommandPhrases.h"
#include "platform/bundle/Bundle.h"

namespace {

// The interface-language tags, Danish (100) to Portuguese (106); each maps to a phrase list.
constexpr int firstLanguageTag = 100;
constexpr int lastLanguageTag = 106;

QString page(const platform::Bundle& texts, int tag) {
    const QString language = voicePhraseLanguage(tag);
    const auto text = [&](const char* key) {
        return texts.localizedString(key, {}, {}, language).toHtmlEscaped();
    };
    const bool english = language == "en";
    QString html = "<!DOCTYPE html>\n<html lang=\"" + language +
                   "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + text("Voice Commands") +
                   "</title>\n<style>body{font-family:sans-serif;margin:1em 2em;line-height:1.4}"
                   "table{border-collapse:collapse}td,th{border:1px solid #999;padding:.2em "
                   ".6em;text-align:left}</style>\n</head>\n<body>\n<h1>" +
                   text("Voice Commands") + "</h1>\n<p>" +
                   text("Say one of these phrases while voice commands are on.") +
                   "</p>\n<table>\n<tr><th>" + text("Say") + "</th>" +
                   (english ? QString() : "<th>" + text("English command") + "</th>") + "</tr>\n";
    for (const auto& entry : voicePhraseTable(tag)) {
        html += "<tr><td>" + QString::fromUtf8(entry.phrase).toHtmlEscaped() + "</td>";
        if (!english) html += "<td>" + QString::fromUtf8(entry.key).toHtmlEscaped() + "</td>";
        html += "</tr>\n";
    }
    return html + "</table>\n</body>\n</html>\n";
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: voice_command_pages RESOURCES-FOLDER OUTPUT-FOLDER\n";
        return 2;
    }
    const platform::Bundle texts{QDir(QString::fromLocal8Bit(argv[1]))};
    const QDir output(QString::fromLocal8Bit(argv[2]));
    if (!output.mkpath(".")) {
        std::cerr << "The folder " << argv[2] << " cannot be made.\n";
        return 1;
    }
    QSet<QString> written;
    for (int tag = firstLanguageTag; tag <= lastLanguageTag; ++tag) {
        const QString language = voicePhraseLanguage(tag);
        if (written.contains(language)) continue;
        written.insert(language);
        QSaveFile file(output.filePath("voice-commands." + language + ".html"));
        if (!file.open(QIODevice::WriteOnly) || file.write(page(texts, tag).toUtf8()) < 0 ||
            !file.commit()) {
            std::cerr << "The page " << file.fileName().toStdString()
                      << " cannot be written: " << file.errorString().toStdString() << "\n";
            return 1;
        }
    }
    return 0;
}
