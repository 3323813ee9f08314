// Accuracy and decoding time of the voice-command recogniser.
//   speech_bench [DIR] [--fresh] [--by-kind] [--by COLUMN] [--margin M] [--alike A] [--short S]
//                [--gain G] [--key K] [--key-handicap H] [--stop-margin M] [--stop-gain G]
//   speech_bench --phrases
// DIR/index.tsv has a header row naming at least the columns "file" and "expected" (the exact
// English phrase, empty for speech that is no command); its WAV files are 16 kHz mono 16-bit.
// One decoder hears every file in turn, or with --fresh each file is heard by a new decoder, as
// at each start of listening. With no DIR the set is made here, one second of silence before
// each clip: the whole English list (every grid cell, letter key and digit) spoken by three
// voices with noise, and twenty ordinary sentences; it is heard both ways.
// The summary: commands heard exactly, other speech rejected, commands heard as another
// command, and the processor time a clip takes (the decoding runs once its speech has ended).
// Before it, --by-kind counts the commands heard exactly, missed and heard as another for the
// grid's "Go to", the "Press" keys and the other commands, and --by COLUMN does the same for
// each value of another column of the index (a voice, a noise level). --phrases prints the
// English list, one phrase a line, to speak a set of one's own (scripts/speech-set).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QTextStream>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <functional>

#include "Screens/voice/VoiceCommandDispatcher.h"
#include "Screens/voice/VoiceCommandPhrases.h"
#include "platform/speech/SphinxCommandDecoder.h"
#include "platform/speech/SphinxSpeechRecognition.h"
#include "platform/speech/WavFileAudioInput.h"
#include "tests/fakes/HeardPhrases.h"
#include "tests/fakes/Parallel.h"
#include "tests/fakes/SpokenClips.h"

namespace {

struct Clip {
    QString file;
    QString expected;
    // The other columns of the index, by name.
    QHash<QString, QString> columns;
};

// What a decoder made of a clip, and the processor time it took.
struct Hearing {
    QString heard;
    double ms = 0;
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
        Clip clip{QDir(folder).absoluteFilePath(name), column(cells, expectedColumn), {}};
        for (qsizetype c = 0; c < header.size(); ++c)
            clip.columns.insert(header[c], column(cells, c));
        clips.push_back(clip);
    }
    return clips;
}

QStringList englishPhrases() {
    return voiceCommandPhrases(101);
}

// Speaks the set in parallel and writes its index.
bool makeSet(const QString& folder) {
    const QStringList english = englishPhrases();
    const QStringList voices = {"en-us", "en-gb-x-rp", "en-us+f3"};
    std::vector<std::tuple<QString, QString, QString>> jobs;  // text, voice, expected
    for (const QString& voice : voices)
        for (const QString& phrase : english) jobs.emplace_back(phrase, voice, phrase);
    for (const QString& sentence : sentences) jobs.emplace_back(sentence, "en-us", QString());

    fakes::SpokenClips clips(folder);
    std::vector<Clip> made(jobs.size());
    fakes::inParallel(jobs.size(), [&](std::size_t j) {
        const auto& [text, voice, expected] = jobs[j];
        made[j] = {clips.say(text, voice, 0.01, 0.8, 1.0), expected, {}};
    });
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

std::unique_ptr<platform::SphinxCommandDecoder> loadDecoder(platform::RejectionTuning tuning) {
    QString error;
    auto decoder = platform::SphinxCommandDecoder::load(
        platform::SphinxSpeechRecognition::defaultModelFolder("en"), "en", englishPhrases(), &error,
        tuning, voiceCommandRisks(101));
    if (!decoder) std::fprintf(stderr, "%s\n", qPrintable(error));
    return decoder;
}

// Processor time of the calling thread, so that decoders on other threads don't count.
double threadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The first phrase the decoder hears in the samples, fed as a microphone would deliver them,
// and the processor time it took.
Hearing hear(platform::SphinxCommandDecoder& decoder, const std::vector<std::int16_t>& samples) {
    const double start = threadMs();
    QStringList heard = fakes::heardPhrases(decoder, samples);
    heard.removeAll(QString());
    return {heard.value(0), threadMs() - start};
}

// Each clip's samples; empty when a clip could not be read.
std::vector<std::vector<std::int16_t>> readClips(const std::vector<Clip>& clips) {
    std::vector<std::vector<std::int16_t>> audio;
    for (const Clip& clip : clips) {
        QString error;
        audio.push_back(platform::readWavSamples(clip.file, &error));
        if (audio.back().empty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return {};
        }
    }
    return audio;
}

// Hears every clip with one decoder, or each with a decoder of its own; empty when the model
// could not be loaded.
std::vector<Hearing> hearAll(const std::vector<std::vector<std::int16_t>>& audio, bool fresh,
                             platform::RejectionTuning tuning) {
    std::vector<Hearing> hearings(audio.size());
    if (!fresh) {
        const auto decoder = loadDecoder(tuning);
        if (!decoder) return {};
        for (std::size_t i = 0; i < audio.size(); ++i) hearings[i] = hear(*decoder, audio[i]);
        return hearings;
    }
    std::atomic<bool> failed = false;
    fakes::inParallel(audio.size(), [&](std::size_t i) {
        const auto decoder = loadDecoder(tuning);
        if (decoder)
            hearings[i] = hear(*decoder, audio[i]);
        else
            failed = true;
    });
    return failed ? std::vector<Hearing>() : hearings;
}

// The commands of one group heard exactly, missed, and heard as another command.
struct Counts {
    int exact = 0;
    int missed = 0;
    int wrong = 0;
};

QString kindOf(const QString& phrase) {
    if (phrase.startsWith("Go to ")) return "Go to";
    if (phrase.startsWith("Press ")) return "Press";
    return "other";
}

// One line a group, in the order first met: "NAME exact=E missed=M wrong=W of=N".
void printGroups(const std::vector<Clip>& clips, const std::vector<Hearing>& hearings,
                 const std::function<QString(const Clip&)>& groupOf) {
    QStringList order;
    QHash<QString, Counts> groups;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clips[i].expected.isEmpty()) continue;
        const QString group = groupOf(clips[i]);
        if (!groups.contains(group)) order << group;
        Counts& counts = groups[group];
        const QString& heard = hearings[i].heard;
        if (heard == clips[i].expected)
            ++counts.exact;
        else if (heard.isEmpty())
            ++counts.missed;
        else
            ++counts.wrong;
    }
    for (const QString& group : order) {
        const Counts& c = groups[group];
        std::printf("%s exact=%d missed=%d wrong=%d of=%d\n", qPrintable(group), c.exact, c.missed,
                    c.wrong, c.exact + c.missed + c.wrong);
    }
}

// Lists each clip and returns the summary line.
QString report(const std::vector<Clip>& clips, const std::vector<Hearing>& hearings) {
    int commands = 0, exact = 0, wrong = 0, others = 0, rejected = 0;
    double decodingMs = 0;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const Clip& clip = clips[i];
        const QString& heard = hearings[i].heard;
        decodingMs += hearings[i].ms;
        const bool right = heard == clip.expected;
        if (clip.expected.isEmpty()) {
            ++others;
            rejected += right;
        } else {
            ++commands;
            exact += right;
            wrong += !right && !heard.isEmpty();
        }
        std::printf("%s\t%s\t%s\t%s\n",
                    right             ? "ok"
                    : heard.isEmpty() ? "MISSED"
                                      : "WRONG",
                    qPrintable(QFileInfo(clip.file).fileName()), qPrintable(clip.expected),
                    qPrintable(heard));
    }
    return QString("exact=%1/%2 rejected=%3/%4 wrong=%5 ms_per_phrase=%6")
        .arg(exact)
        .arg(commands)
        .arg(rejected)
        .arg(others)
        .arg(wrong)
        .arg(decodingMs / double(clips.size()), 0, 'f', 1);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    platform::RejectionTuning tuning;
    QString folder;
    bool fresh = false;
    bool byKind = false;
    QStringList byColumns;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--gain" && i + 1 < arguments.size())
            tuning.phoneLoopGain = arguments[++i].toDouble();
        else if (arguments[i] == "--margin" && i + 1 < arguments.size())
            tuning.otherMargin = arguments[++i].toInt();
        else if (arguments[i] == "--alike" && i + 1 < arguments.size())
            tuning.alikeMargin = arguments[++i].toInt();
        else if (arguments[i] == "--short" && i + 1 < arguments.size())
            tuning.shortMargin = arguments[++i].toInt();
        else if (arguments[i] == "--key" && i + 1 < arguments.size())
            tuning.keyMargin = arguments[++i].toInt();
        else if (arguments[i] == "--key-handicap" && i + 1 < arguments.size())
            tuning.keyHandicap = arguments[++i].toInt();
        else if (arguments[i] == "--stop-margin" && i + 1 < arguments.size())
            tuning.stopMargin = arguments[++i].toInt();
        else if (arguments[i] == "--stop-gain" && i + 1 < arguments.size())
            tuning.stopPhoneLoopGain = arguments[++i].toDouble();
        else if (arguments[i] == "--fresh")
            fresh = true;
        else if (arguments[i] == "--by-kind")
            byKind = true;
        else if (arguments[i] == "--by" && i + 1 < arguments.size())
            byColumns << arguments[++i];
        else if (arguments[i] == "--phrases") {
            for (const QString& phrase : englishPhrases()) std::printf("%s\n", qPrintable(phrase));
            return 0;
        } else
            folder = arguments[i];
    }
    QTemporaryDir made;
    const bool bothWays = folder.isEmpty();
    if (bothWays) {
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

    const auto audio = readClips(clips);
    if (audio.empty()) return 1;

    // Each way's summary under its name; the last line is that of the last way.
    QStringList summaries;
    for (const bool freshEach : bothWays ? std::vector{false, true} : std::vector{fresh}) {
        const auto hearings = hearAll(audio, freshEach, tuning);
        if (hearings.empty()) return 1;
        const QString summary = report(clips, hearings);
        if (byKind) printGroups(clips, hearings, [](const Clip& c) { return kindOf(c.expected); });
        for (const QString& name : byColumns)
            printGroups(clips, hearings,
                        [&](const Clip& c) { return name + "=" + c.columns.value(name); });
        summaries << QString(freshEach ? "fresh" : "one decoder") << summary;
    }
    for (qsizetype i = bothWays ? 0 : 1; i < summaries.size(); ++i)
        std::printf("%s\n", qPrintable(summaries[i]));
    return 0;
}
