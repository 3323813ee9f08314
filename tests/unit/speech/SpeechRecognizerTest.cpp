#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <future>

#include "Screens/voice/VoiceCommandPhrases.h"
#include "platform/speech/SphinxCommandDecoder.h"
#include "platform/speech/SphinxSpeechRecognition.h"
#include "platform/speech/WavFileAudioInput.h"
#include "tests/fakes/HeardPhrases.h"
#include "tests/fakes/SpeechModelFolders.h"
#include "tests/fakes/SpokenClips.h"

namespace {

using platform::SphinxCommandDecoder;

const QString englishModel = platform::SphinxSpeechRecognition::defaultModelFolder("en");

QStringList englishList() {
    return voiceCommandPhrases(101);
}

// What the decoder makes of a whole clip: the phrases of the utterances it heard.
QStringList decodeClip(SphinxCommandDecoder& decoder, const QString& clip) {
    QString error;
    const auto samples = platform::readWavSamples(clip, &error);
    EXPECT_FALSE(samples.empty()) << qPrintable(error);
    QStringList heard = fakes::heardPhrases(decoder, samples);
    heard.removeAll(QString());
    return heard;
}

class CommandDecoderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QString error;
        decoder = SphinxCommandDecoder::load(englishModel, "en", englishList(), &error);
        ASSERT_TRUE(decoder) << qPrintable(error);
    }
    fakes::SpokenClips clips;
    std::unique_ptr<SphinxCommandDecoder> decoder;
};

TEST_F(CommandDecoderTest, EveryEnglishPhraseCanBeSpoken) {
    EXPECT_EQ(decoder->grammar().leftOut(), QStringList());
    EXPECT_EQ(decoder->grammar().entries().size(), 264u);
}

TEST_F(CommandDecoderTest, HearsCommandsOfEveryGroupAsTheirExactPhrase) {
    const char* commands[] = {
        "Start X Y mouse",
        "Start hands-free mouse",
        "Click",
        "Open keyboard",
        "Show settings",
        "Exit application",
        "Reverse direction",
        "Move left",
        "Go to C 7",
        "Go to J 10",
        "Stop",
        "Show grid",
        "Select double click",
        "WebCam calibration",
        "Press X",
        "Press number 5",
        "Press Question mark",
        "Press tab",
        "Press F10",
        "caps lock off",
        "Increase volume",
    };
    // A phrase that fits a neighbour about as well is no command, never another command.
    int exact = 0;
    for (const char* voice : {"en-us", "en-gb-x-rp"})
        for (const char* command : commands) {
            const QString clip = clips.say(command, voice, 0.01);
            ASSERT_FALSE(clip.isEmpty()) << "espeak-ng or sox failed";
            const QStringList heard = decodeClip(*decoder, clip);
            EXPECT_TRUE(heard == QStringList{command} || heard.isEmpty())
                << command << " in " << voice << " heard as " << qPrintable(heard.join(", "));
            exact += heard == QStringList{command};
        }
    EXPECT_GE(exact * 10, int(std::size(commands)) * 2 * 9) << exact;
}

TEST_F(CommandDecoderTest, OrdinarySpeechAndSilenceAreNoCommand) {
    for (const char* sentence :
         {"The weather was lovely on the coast this weekend",
          "My brother bought a new bicycle yesterday", "Nobody remembered to water the plants"})
        EXPECT_EQ(decodeClip(*decoder, clips.say(sentence, "en-us", 0.01)), QStringList())
            << sentence;
    EXPECT_EQ(decodeClip(*decoder, clips.silence(2)), QStringList());
}

TEST(CommandDecoderLoadTest, AMissingModelIsRefusedWithItsFolder) {
    QString error;
    EXPECT_FALSE(SphinxCommandDecoder::load("/nonexistent/model", "en", englishList(), &error));
    EXPECT_TRUE(error.contains("/nonexistent/model")) << qPrintable(error);
}

TEST(CommandDecoderLoadTest, TheEnglishModelUnderOtherNamesHearsGridDigitsAndFunctionKeys) {
    fakes::SpeechModelFolders folders;
    ASSERT_TRUE(folders.linkEnglishAcousticModel("parole/modele"));
    ASSERT_TRUE(folders.linkEnglishDictionary("parole/lexique.dict"));
    ASSERT_TRUE(folders.write("parole/ajouts.dict", "bonjour B AO N ZH UW R\n"));
    QString error;
    const auto decoder =
        SphinxCommandDecoder::load(folders.path("parole"), "en", englishList(), &error);
    ASSERT_TRUE(decoder) << qPrintable(error);
    EXPECT_EQ(decoder->grammar().leftOut(), QStringList());
    fakes::SpokenClips clips;
    for (const char* command : {"Go to C 7", "Press number 4", "Press F10"})
        EXPECT_EQ(decodeClip(*decoder, clips.say(command, "en-us", 0.01)), QStringList{command});
}

// French words with English phones: the English acoustic model stands in, since a grammar
// needs only the dictionary's words. "bé" is missing, so B is said as the bare letter.
constexpr const char* frenchDictionary = R"(aller AE L EY
à AA
taper T AE P EY
chiffre SH IY F R
zéro Z EY R OW
un AH N
deux D ER
trois T R W AA
quatre K AE T R
cinq S AE NG K
six S IY S
sept S EH T
huit W IY T
neuf N ER F
dix D IY S
onze AO N Z
douze D UW Z
treize T R EH Z
quatorze K AE T AO R Z
quinze K AE N Z
a AA
b B EY
c S EY
dé D EY
e ER
effe EH F
g ZH EY
h AA SH
i IY
ji ZH IY
ka K AA
l EH L
m EH M
n EH N
o OW
p P EY
q K UW
r EH R
s EH S
t T EY
u UW
vé V EY
double D UW B L
x IY K S
grec G R EH K
z Z EH D
)";

TEST(CommandDecoderLoadTest, TheFrenchListSaysGridDigitsLettersAndFunctionKeysInFrench) {
    fakes::SpeechModelFolders folders;
    ASSERT_TRUE(folders.linkEnglishAcousticModel("fr/fr-ptm"));
    ASSERT_TRUE(folders.write("fr/fr.dict", frenchDictionary));
    QStringList spellable;
    static const QRegularExpression keyPressed("^Press ([A-Z]|number \\d|F\\d+)$");
    for (const auto& entry : voicePhraseTable(103)) {
        const QString key = QString::fromUtf8(entry.key);
        if (key.startsWith("Go to ") || keyPressed.match(key).hasMatch())
            spellable << QString::fromUtf8(entry.phrase);
    }
    ASSERT_EQ(spellable.size(), 100 + 26 + 10 + 15);
    QString error;
    const auto decoder =
        SphinxCommandDecoder::load(folders.path("fr"), "fr", voiceCommandPhrases(103), &error);
    ASSERT_TRUE(decoder) << qPrintable(error);

    QStringList heard;
    for (const auto& entry : decoder->grammar().entries()) heard << entry.phrase;
    EXPECT_EQ(heard, spellable);
    const std::pair<const char*, const char*> spoken[] = {
        {"aller à ji dix", "Aller à J 10"},
        {"aller à b trois", "Aller à B 3"},
        {"taper effe quinze", "Taper F15"},
        {"taper chiffre zéro", "Taper chiffre 0"},
        {"taper double vé", "Taper W"},
        {"taper i grec", "Taper Y"},
        {"taper dé", "Taper D"},
        {"aller à e sept", "Aller à E 7"},
    };
    for (const auto& [words, phrase] : spoken)
        EXPECT_EQ(decoder->grammar().phraseFor(words), QString::fromUtf8(phrase)) << words;
}

// Samples of a clip, paced as a microphone would deliver them; `passed` is kept once the source
// has read past `mark` samples.
class MarkedInput final : public platform::AudioInput {
  public:
    MarkedInput(std::vector<std::int16_t> samples, std::size_t mark)
        : samples_(std::move(samples)), mark_(mark) {}
    std::unique_ptr<platform::AudioSource> open(platform::ListeningFailure*) override {
        return std::make_unique<Source>(*this);
    }
    std::future<void> passed() { return reached_.get_future(); }

  private:
    struct Source final : platform::AudioSource {
        explicit Source(MarkedInput& input) : input(input) {}
        int read(std::span<std::int16_t> out) override {
            const std::size_t count = std::min(out.size(), input.samples_.size() - position);
            std::copy_n(input.samples_.begin() + position, count, out.begin());
            position += count;
            if (position >= input.mark_ && !input.told_.exchange(true)) input.reached_.set_value();
            return int(count);
        }
        MarkedInput& input;
        std::size_t position = 0;
    };
    std::vector<std::int16_t> samples_;
    std::size_t mark_;
    std::promise<void> reached_;
    std::atomic<bool> told_ = false;
};

class SpeechRecognizerTest : public ::testing::Test {
  protected:
    // The phrase in light noise, then 2.5 s of the noise alone; the mark lies 2 s into the
    // quiet, well after the utterance has ended and its phrase was handed over.
    std::vector<std::int16_t> phraseThenQuiet(const QString& phrase, std::size_t* mark) {
        QString error;
        auto samples = platform::readWavSamples(clips.say(phrase, "en-us", 0.01, 2.5), &error);
        *mark = samples.size() >= 8000 ? samples.size() - 8000 : 0;
        return samples;
    }
    std::unique_ptr<platform::SpeechCommandRecognizer> recognizer(
        std::shared_ptr<platform::AudioInput> input) {
        platform::SphinxSpeechRecognition recognition(
            [](const QString& language) {
                return platform::SphinxSpeechRecognition::defaultModelFolder(language);
            },
            std::move(input));
        auto made = recognition.makeRecognizer();
        made->setCommands(englishList());
        made->didRecognizeCommand = [this](const QString& phrase) { heard << phrase; };
        return made;
    }
    static void runEventsFor(int ms) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    fakes::SpokenClips clips;
    QStringList heard;
};

TEST_F(SpeechRecognizerTest, HeardPhraseArrivesOnceOnTheMainThread) {
    std::size_t mark = 0;
    auto input = std::make_shared<MarkedInput>(phraseThenQuiet("Show grid", &mark), mark);
    auto passed = input->passed();
    auto listening = recognizer(input);
    ASSERT_TRUE(listening->startListening());
    ASSERT_EQ(passed.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, QStringList{"Show grid"});
    listening->stopListening();
    EXPECT_FALSE(listening->isListening());
}

TEST_F(SpeechRecognizerTest, AStoppedRecogniserNeverDeliversWhatItQueued) {
    std::size_t mark = 0;
    auto first = std::make_shared<MarkedInput>(phraseThenQuiet("Show grid", &mark), mark);
    auto passed = first->passed();
    auto listening = recognizer(first);
    ASSERT_TRUE(listening->startListening());
    // The phrase is queued for the main thread, which has not run since.
    ASSERT_EQ(passed.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    listening->stopListening();
    QCoreApplication::processEvents();
    EXPECT_EQ(heard, QStringList());

    // A restart in the middle of the speech: only the new recogniser hears it, once.
    auto second = std::make_shared<MarkedInput>(phraseThenQuiet("Hide grid", &mark), mark);
    auto secondPassed = second->passed();
    auto again = recognizer(second);
    ASSERT_TRUE(again->startListening());
    again->stopListening();
    ASSERT_TRUE(again->startListening());
    ASSERT_EQ(secondPassed.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    runEventsFor(50);
    EXPECT_EQ(heard, QStringList{"Hide grid"});
}

// A French model folder of its own layout: the recogniser of the French list listens with it.
TEST_F(SpeechRecognizerTest, TheFrenchListListensWithTheFrenchModelFolder) {
    fakes::SpeechModelFolders folders;
    ASSERT_TRUE(folders.linkEnglishAcousticModel("voix/fr/acoustique"));
    ASSERT_TRUE(folders.write("voix/fr/fr.dict", frenchDictionary));
    QString error;
    auto quiet = platform::readWavSamples(clips.silence(1), &error);
    ASSERT_FALSE(quiet.empty()) << qPrintable(error);
    // The samples are read only once the model has loaded.
    auto input = std::make_shared<MarkedInput>(quiet, quiet.size());
    auto read = input->passed();
    platform::SphinxSpeechRecognition recognition(
        [&](const QString& language) { return language == "fr" ? folders.path("voix") : ""; },
        input);
    auto listening = recognition.makeRecognizer();
    QStringList failures;
    listening->didFail = [&](const platform::ListeningFailure& failure) {
        failures << failure.text();
    };
    listening->setLanguage("fr");
    listening->setCommands(voiceCommandPhrases(103));
    ASSERT_TRUE(listening->startListening()) << qPrintable(listening->failure().text());
    EXPECT_EQ(read.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    runEventsFor(50);
    EXPECT_EQ(failures, QStringList());
    listening->stopListening();
}

TEST_F(SpeechRecognizerTest, NoModelForTheLanguageIsTheReasonItCannotListen) {
    auto listening = recognizer(std::make_shared<platform::WavFileAudioInput>("/none.wav"));
    listening->setLanguage("es");
    EXPECT_FALSE(listening->startListening());
    EXPECT_FALSE(listening->isListening());
    EXPECT_EQ(listening->failure().cause, platform::ListeningFailure::Cause::NoSpeechModel);
    EXPECT_EQ(listening->failure().subject, "es");

    listening->setLanguage("en");
    EXPECT_FALSE(listening->startListening());
    EXPECT_EQ(listening->failure().cause, platform::ListeningFailure::Cause::AudioFileUnusable);
    EXPECT_EQ(listening->failure().subject, "/none.wav");
}

}  // namespace
