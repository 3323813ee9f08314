// Accuracy and decoding time of the voice-command recogniser.
//   speech_bench [DIR] [--entry P] [--phone Q]
// DIR/index.tsv has a header row naming at least the columns "file" and "expected" (the exact
// English phrase, empty for speech that is no command); its WAV files are 16 kHz mono 16-bit.
// With no DIR the set is made here: the whole English list spoken by three voices with noise,
// and twenty ordinary sentences.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <chrono>
#include <cstdio>
#include <future>
#include <thread>

#include "Screens/voice/VoiceCommandPhrases.h"
#include "platform/speech/SphinxCommandDecoder.h"
#include "platform/speech/SphinxSpeechRecognition.h"
#include "platform/speech/WavFileAudioInput.h"
#include "tests/fakes/SpokenClips.h"

namespace {

struct Clip {
    QString file;
    QString expected;
};

const QStringList sentences = {
    "The weather was lovely on the coast this weekend",
    "Could you pass me the salt please",
    "I think the meeting starts at half past ten",
    "My brother bought a new bicycle yesterday",
    "We should paint the kitchen a brighter colour",
    "The train to the city was late again",
    "She reads a chapter every evening before bed",
    "Nobody remembered to water the plants",
    "The museum opens its new hall next month",
    "Let us have soup for dinner tonight",
    "He forgot his umbrella at the office",
    "The children built a castle out of sand",
    "Our neighbours are moving to another town",
    "This song reminds me of last summer",
    "The library closes early on Fridays",
    "I would like a cup of green tea",
    "The garden looks wonderful in spring",
    "They travelled across the mountains by car",
    "Remember to lock the door when you leave",
    "The bakery on the corner sells fresh bread",
};

QString column(const QStringList& cells, int index) {
    return index >= 0 && index < cells.size() ? cells[index] : QString();
}

std::vector<Clip> readIndex(const QString& folder) {
    QFile file(folder + "/index.tsv");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QTextStream in(&file);
    const QStringList header = in.readLine().split('\t');
    const int fileColumn = header.indexOf("file");
    const int expectedColumn = header.indexOf("expected");
    if (fileColumn < 0 || expectedColumn < 0) return {};
    std::vector<Clip> clips;
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split('\t');
        const QString name = column(cells, fileColumn);
        if (name.isEmpty()) continue;
        clips.push_back({QDir(folder).absoluteFilePath(name), column(cells, expectedColumn)});
    }
    return clips;
}

// Speaks the set in parallel and writes its index.
bool makeSet(const QString& folder) {
    std::vector<Clip> wanted;
    QStringList english;
    for (const auto& entry : voicePhraseTable(101)) english << QString::fromUtf8(entry.phrase);
    const QStringList voices = {"en-us", "en-gb-x-rp", "en-us+f3"};
    std::vector<std::tuple<QString, QString, QString>> jobs;  // text, voice, expected
    for (const QString& voice : voices)
        for (const QString& phrase : english) jobs.emplace_back(phrase, voice, phrase);
    for (const QString& sentence : sentences) jobs.emplace_back(sentence, "en-us", QString());

    fakes::SpokenClips clips(folder);
    std::vector<Clip> made(jobs.size());
    std::atomic<std::size_t> next = 0;
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
        workers.emplace_back([&] {
            for (std::size_t j; (j = next++) < jobs.size();) {
                const auto& [text, voice, expected] = jobs[j];
                made[j] = {clips.say(text, voice, 0.01), expected};
            }
        });
    for (auto& worker : workers) worker.join();
    QFile index(folder + "/index.tsv");
    if (!index.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    QTextStream out(&index);
    out << "file\texpected\n";
    for (const Clip& clip : made) {
        if (clip.file.isEmpty()) return false;
        out << QFileInfo(clip.file).fileName() << '\t' << clip.expected << '\n';
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    platform::RejectionTuning tuning;
    QString folder;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--entry" && i + 1 < arguments.size())
            tuning.garbageEntry = arguments[++i].toDouble();
        else if (arguments[i] == "--phone" && i + 1 < arguments.size())
            tuning.phoneWeight = arguments[++i].toDouble();
        else
            folder = arguments[i];
    }
    QTemporaryDir made;
    if (folder.isEmpty()) {
        folder = made.path();
        std::fprintf(stderr, "Speaking the English list with three voices, and %lld sentences\n",
                     static_cast<long long>(sentences.size()));
        if (!makeSet(folder)) {
            std::fprintf(stderr, "espeak-ng or sox failed\n");
            return 1;
        }
    }
    const std::vector<Clip> clips = readIndex(folder);
    if (clips.empty()) {
        std::fprintf(stderr, "%s/index.tsv: no clips, or no file and expected columns\n",
                     qPrintable(folder));
        return 1;
    }

    QStringList english;
    for (const auto& entry : voicePhraseTable(101)) english << QString::fromUtf8(entry.phrase);
    QString error;
    const auto decoder = platform::SphinxCommandDecoder::load(
        platform::SphinxSpeechRecognition::defaultModelFolder("en"), "en", english, &error, tuning);
    if (!decoder) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    int commands = 0, exact = 0, others = 0, rejected = 0;
    double decodingMs = 0;
    for (const Clip& clip : clips) {
        const auto samples = platform::readWavSamples(clip.file, &error);
        if (samples.empty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        const auto start = std::chrono::steady_clock::now();
        QString heard;
        for (std::size_t at = 0; at < samples.size(); at += 320) {
            const auto chunk =
                std::span(samples).subspan(at, std::min<std::size_t>(320, samples.size() - at));
            if (auto utterance = decoder->feed(chunk); utterance && heard.isEmpty())
                heard = utterance->phrase;
        }
        if (auto utterance = decoder->finish(); utterance && heard.isEmpty())
            heard = utterance->phrase;
        decodingMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        const bool right = heard == clip.expected;
        if (clip.expected.isEmpty()) {
            ++others;
            rejected += right;
        } else {
            ++commands;
            exact += right;
        }
        std::printf("%s\t%s\t%s\t%s\n", right ? "ok" : "WRONG",
                    qPrintable(QFileInfo(clip.file).fileName()), qPrintable(clip.expected),
                    qPrintable(heard));
    }
    std::printf("exact=%d/%d rejected=%d/%d ms_per_phrase=%.1f\n", exact, commands, rejected,
                others, decodingMs / double(clips.size()));
    return 0;
}
