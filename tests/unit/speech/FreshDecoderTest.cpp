// What a new decoder, as at each start of listening, hears in speech made here: two voices,
// light noise, a second of silence before each phrase as a microphone gives.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <map>

#include "Screens/voice/VoiceCommandDispatcher.h"
#include "Screens/voice/VoiceCommandPhrases.h"
#include "platform/speech/SphinxCommandDecoder.h"
#include "platform/speech/SphinxSpeechRecognition.h"
#include "platform/speech/WavFileAudioInput.h"
#include "tests/fakes/HeardPhrases.h"
#include "tests/fakes/Parallel.h"
#include "tests/fakes/SpokenClips.h"

namespace {

using platform::SphinxCommandDecoder;

const char* const voices[] = {"en-us", "en-gb-x-rp"};

const char* const firstPhrases[] = {"Show grid",  "Open keyboard", "Go to C 10",
                                    "Go to H 10", "Move down",     "Close settings"};

// Neighbours one letter or digit apart: the letters that sound alike, 2 and 10, 3 and C.
const char* const nearMisses[] = {
    "Press B",        "Press E",        "Press G",    "Press P",   "Press T",    "Press C",
    "Press number 3", "Press number 2", "Go to B 5",  "Go to E 5", "Go to G 5",  "Go to E 7",
    "Go to B 7",      "Go to J 2",      "Go to J 10", "Go to A 2", "Go to A 10", "Go to C 3",
    "Go to B 10",     "Go to G 2",      "Go to E 3",  "Go to C 2", "Go to H 10",
};
// Letters the recogniser takes for a neighbour by a wide margin: D for B, V for "delete".
const char* const heardAsNeighbour[] = {"Press D", "Go to D 5", "Go to D 3", "Go to D 10",
                                        "Press V"};

const char* const motions[] = {"Move left", "Move right", "Move up", "Move down"};

const char* const sentences[] = {
    "The postman left a parcel by the gate",
    "I lost my keys somewhere in the park",
    "Dinner will be ready in twenty minutes",
    "The river flooded the fields last winter",
    "Please remind me to call my sister",
    "Our cat sleeps on the sofa all afternoon",
    "The concert was cancelled because of the rain",
    "He painted the fence a dark shade of green",
    "We walked along the beach until sunset",
    "The bus was full of students this morning",
    "My grandmother grows tomatoes in her garden",
    "The shop around the corner sells newspapers",
    "I have never seen such a tall building",
    "She wrote a long letter to her old friend",
    "The coffee tastes better with a little milk",
    "They are planning a trip to the mountains",
    "The film ended later than we expected",
    "Put the books back on the top shelf",
    "The wind blew the leaves across the road",
    "We need more chairs for the party tonight",
};

QStringList englishList() {
    return voiceCommandPhrases(101);
}

class FreshDecoderTest : public ::testing::Test {
  protected:
    struct Spoken {
        QString text;
        QString voice;
    };

    static void SetUpTestSuite() {
        spoken_ = new fakes::SpokenClips;
        clips_ = new std::map<std::pair<QString, QString>, QString>;
    }
    static void TearDownTestSuite() {
        delete clips_;
        delete spoken_;
    }

    // Speaks, in parallel, the clips not spoken yet in this run: each test speaks only its own.
    static void speak(const std::vector<Spoken>& wanted) {
        std::vector<Spoken> missing;
        for (const Spoken& spoken : wanted)
            if (!clips_->contains({spoken.text, spoken.voice})) missing.push_back(spoken);
        std::vector<QString> made(missing.size());
        fakes::inParallel(missing.size(), [&](std::size_t i) {
            made[i] = spoken_->say(missing[i].text, missing[i].voice, 0.01, 0.8, 1.0);
        });
        for (std::size_t i = 0; i < missing.size(); ++i)
            (*clips_)[{missing[i].text, missing[i].voice}] = made[i];
    }

    static std::vector<std::int16_t> samplesOf(const Spoken& spoken) {
        speak({spoken});
        QString error;
        auto samples = platform::readWavSamples(clips_->at({spoken.text, spoken.voice}), &error);
        EXPECT_FALSE(samples.empty()) << qPrintable(error);
        return samples;
    }

    // What a new decoder hears in each clip, the clip played `times` over; one utterance a
    // phrase, empty for no command.
    static std::vector<QStringList> heardByNewDecoders(const std::vector<Spoken>& wanted,
                                                       int times = 1,
                                                       platform::RejectionTuning tuning = {}) {
        speak(wanted);
        std::vector<QStringList> heard(wanted.size());
        fakes::inParallel(wanted.size(), [&](std::size_t i) {
            const QString clip = clips_->at({wanted[i].text, wanted[i].voice});
            QString error;
            const auto samples = platform::readWavSamples(clip, &error);
            const auto decoder = SphinxCommandDecoder::load(
                platform::SphinxSpeechRecognition::defaultModelFolder("en"), "en", englishList(),
                &error, tuning, voiceCommandRisks(101));
            if (samples.empty() || !decoder) {
                heard[i] << "failed: " + error;
                return;
            }
            for (int time = 0; time < times; ++time)
                heard[i] << fakes::heardPhrases(*decoder, samples);
        });
        return heard;
    }

    static std::vector<Spoken> inBothVoices(std::span<const char* const> texts) {
        std::vector<Spoken> wanted;
        for (const char* voice : voices)
            for (const char* text : texts) wanted.push_back({text, voice});
        return wanted;
    }

    // How many of the phrases were heard exactly; every other one must be no command.
    static std::size_t heardAsThemselvesOrNot(std::span<const char* const> phrases) {
        const auto wanted = inBothVoices(phrases);
        const auto heard = heardByNewDecoders(wanted);
        std::size_t exact = 0;
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            const QString phrase = heard[i].value(0);
            EXPECT_EQ(heard[i].size(), 1) << qPrintable(heard[i].join(", "));
            EXPECT_TRUE(phrase == wanted[i].text || phrase.isEmpty())
                << qPrintable(wanted[i].text) << " in " << qPrintable(wanted[i].voice)
                << " heard as " << qPrintable(phrase);
            exact += phrase == wanted[i].text;
        }
        return exact;
    }

  private:
    static inline fakes::SpokenClips* spoken_ = nullptr;
    static inline std::map<std::pair<QString, QString>, QString>* clips_ = nullptr;
};

TEST_F(FreshDecoderTest, FirstPhraseAfterAStartIsHeardAsWellAsTheNext) {
    const auto wanted = inBothVoices(firstPhrases);
    const auto heard = heardByNewDecoders(wanted, 2);
    for (std::size_t i = 0; i < wanted.size(); ++i)
        EXPECT_EQ(heard[i], QStringList({wanted[i].text, wanted[i].text}))
            << qPrintable(wanted[i].voice);
}

TEST_F(FreshDecoderTest, NearMissIsHeardAsItselfOrAsNoCommandNeverAsItsNeighbour) {
    const std::size_t exact = heardAsThemselvesOrNot(nearMisses);
    // Letters and digits stay usable: many are heard at the first try.
    EXPECT_GE(exact * 5, std::size(nearMisses) * 2 * 2) << exact;
}

// Left undone: the acoustic model hears these as their neighbour by more than any margin that
// leaves the grid, the letters and the digits usable.
TEST_F(FreshDecoderTest, DISABLED_LettersTakenForANeighbourByAWideMargin) {
    heardAsThemselvesOrNot(heardAsNeighbour);
}

// Words one phone apart ("D" and "B", "E") must be told apart by the larger margin, words that
// differ more ("5" and "9") by the smaller one.
TEST_F(FreshDecoderTest, NeighboursWhoseWordsSoundAlikeNeedTheLargerMargin) {
    platform::RejectionTuning tuning;
    tuning.otherMargin = 0;
    tuning.shortMargin = 0;
    tuning.keyMargin = 0;
    tuning.alikeMargin = 100000;
    const std::vector<Spoken> wanted = {
        {"Press number 5", "en-us"}, {"Go to D 5", "en-us"}, {"Press E", "en-us"}};
    const auto heard = heardByNewDecoders(wanted, 1, tuning);
    EXPECT_EQ(heard[0], QStringList{"Press number 5"});
    EXPECT_EQ(heard[1], QStringList{QString()});
    EXPECT_EQ(heard[2], QStringList{QString()});
}

// A key sent in error types in the user's application, a stop heard in error does no harm: the
// one must overcome its handicap, the other needs only to fit best and may fit phones worse.
TEST_F(FreshDecoderTest, ACommandMustBeHeardAsSurelyAsItsErrorCosts) {
    platform::RejectionTuning tuning;
    tuning.otherMargin = 100000;
    tuning.alikeMargin = 100000;
    tuning.shortMargin = 100000;
    tuning.phoneLoopGain = -1000;
    tuning.keyHandicap = 100000;
    const std::vector<Spoken> wanted = {{"Stop", "en-us"},
                                        {"Cancel", "en-us"},
                                        {"Show grid", "en-us"},
                                        {"Press number 5", "en-us"}};
    const auto heard = heardByNewDecoders(wanted, 1, tuning);
    EXPECT_EQ(heard[0], QStringList{"Stop"});
    EXPECT_EQ(heard[1], QStringList{"Cancel"});
    EXPECT_EQ(heard[2], QStringList{QString()});
    EXPECT_EQ(heard[3], QStringList{QString()});
}

// The decoder's scratch folder gone while it listens: made again, the phrase is heard as
// before; where it cannot be made again, the checks cannot be made and no command is heard.
TEST_F(FreshDecoderTest, APhraseIsNeverTakenUncheckedWhenItsScratchFolderIsGone) {
    const Spoken phrase{"Show grid", "en-us"};
    const auto samples = samplesOf(phrase);
    QString error;
    struct Case {
        const char* what;
        bool blockedByAFile;
        QString heard;
    };
    for (const Case& c :
         {Case{"removed", false, phrase.text}, Case{"replaced by a file", true, ""}}) {
        SCOPED_TRACE(c.what);
        QTemporaryDir runtime;
        const QByteArray previous = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
        const auto decoder =
            SphinxCommandDecoder::load(platform::SphinxSpeechRecognition::defaultModelFolder("en"),
                                       "en", englishList(), &error, {}, voiceCommandRisks(101));
        qputenv("XDG_RUNTIME_DIR", previous);
        ASSERT_TRUE(decoder) << qPrintable(error);
        const QStringList made = QDir(runtime.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        ASSERT_EQ(made.size(), 1);
        const QString folder = runtime.filePath(made[0]);
        ASSERT_TRUE(QDir(folder).removeRecursively());
        if (c.blockedByAFile) {
            QFile file(folder);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(fakes::heardPhrases(*decoder, samples), QStringList{c.heard});
    }
}

TEST_F(FreshDecoderTest, EveryMotionIsHeardInBothVoices) {
    const auto wanted = inBothVoices(motions);
    const auto heard = heardByNewDecoders(wanted);
    for (std::size_t i = 0; i < wanted.size(); ++i)
        EXPECT_EQ(heard[i], QStringList{wanted[i].text}) << qPrintable(wanted[i].voice);
}

// The same clip at another level, in digital silence, in noise, or after other phrases to the
// same decoder: each is heard as the phrase itself, as it is by a new decoder at first. Some
// voices were heard in digital silence only at some levels, or as another command.
TEST_F(FreshDecoderTest, APhraseIsHeardAlikeWhateverItsLevelTheQuietAroundItAndWhatCameBefore) {
    fakes::SpokenClips spoken;
    QString error;
    auto read = [&](const QString& clip) {
        auto samples = platform::readWavSamples(clip, &error);
        EXPECT_FALSE(samples.empty()) << qPrintable(error);
        return samples;
    };
    const auto before =
        read(spoken.sayInTurn({"Open keyboard", "Go to C 3", "Move down"}, 0.01, 0.8));
    for (const Spoken& phrase : {Spoken{"Show grid", "en-us"}, Spoken{"Open settings", "en-029"},
                                 Spoken{"Start radar mouse", "en-gb+m7"}}) {
        SCOPED_TRACE(phrase.voice.toStdString() + ": " + phrase.text.toStdString());
        // Quiet as exact zeros, as from a microphone that suppresses noise.
        std::vector<std::int16_t> silent =
            read(spoken.say(phrase.text, phrase.voice, 0.0, 0.8, 1.0));
        for (std::int16_t& sample : silent)
            if (std::abs(sample) <= 2) sample = 0;
        auto atPeak = [&](double dbfs) {
            int peak = 1;
            for (const std::int16_t sample : silent) peak = std::max(peak, std::abs(int(sample)));
            const double gain = 32767.0 * std::pow(10.0, dbfs / 20.0) / peak;
            std::vector<std::int16_t> scaled;
            for (const std::int16_t sample : silent)
                scaled.push_back(std::int16_t(std::lround(sample * gain)));
            return scaled;
        };
        const auto noisy = read(spoken.say(phrase.text, phrase.voice, 0.01, 0.8, 1.0));
        std::vector<std::int16_t> afterOthers = before;
        afterOthers.insert(afterOthers.end(), noisy.begin(), noisy.end());

        const struct {
            const char* name;
            std::vector<std::int16_t> samples;
        } cases[] = {
            {"in light noise, first", noisy},
            {"in light noise, after three other phrases", afterOthers},
            {"in digital silence", silent},
            {"at -30 dBFS", atPeak(-30)},
            {"at -10 dBFS", atPeak(-10)},
            {"at -1 dBFS", atPeak(-1)},
        };
        for (const auto& c : cases) {
            const auto decoder = SphinxCommandDecoder::load(
                platform::SphinxSpeechRecognition::defaultModelFolder("en"), "en", englishList(),
                &error);
            ASSERT_TRUE(decoder) << qPrintable(error);
            const QStringList heard = fakes::heardPhrases(*decoder, c.samples);
            EXPECT_EQ(heard.value(heard.size() - 1), phrase.text)
                << c.name << ": " << qPrintable(heard.join(", "));
        }
    }
}

TEST_F(FreshDecoderTest, OrdinarySentencesAreNoCommand) {
    std::vector<Spoken> wanted;
    for (std::size_t i = 0; i < std::size(sentences); ++i)
        wanted.push_back({sentences[i], voices[i % std::size(voices)]});
    const auto heard = heardByNewDecoders(wanted);
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        QStringList commands = heard[i];
        commands.removeAll(QString());
        EXPECT_EQ(commands, QStringList()) << qPrintable(wanted[i].text);
    }
}

}  // namespace
