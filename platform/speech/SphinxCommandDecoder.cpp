#include "platform/speech/SphinxCommandDecoder.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <optional>
#include <random>
#include <vector>

#include <pocketsphinx.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fsg_model.h>

#include "platform/speech/SpeechModel.h"

namespace platform {

namespace {

// Each phone is a word of its own in the free phone loop.
const QString phonePrefix = QStringLiteral("phone_");
constexpr const char* commandSearch = "commands";
constexpr const char* otherSearch = "others";
constexpr const char* phoneSearch = "phones";

constexpr std::size_t samplesPerSecond = 16000;
constexpr std::size_t frameSamples = 160;
// Audio kept before the detector hears speech start: it lags behind the voice.
constexpr std::size_t leadSamples = samplesPerSecond * 3 / 10;
// Speech this long is no command; it is not decoded.
constexpr std::size_t longestUtterance = samplesPerSecond * 6;

// How far under the utterance's loudest frame the noise floor it is heard with lies, in decibels.
constexpr double noiseFloorBelowSpeech = 45;

// Digital silence around and between words, as from a microphone that suppresses noise, leaves
// the front end's normalisation hanging on the speech's level: the same words were heard
// differently at different levels, some as another command. The utterance is heard with a
// faint floor of pink noise under its loudest frame instead, alike at any level and as with a
// microphone's own noise. The noise is drawn alike for every utterance, so that the same audio
// is always heard the same.
std::vector<std::int16_t> withNoiseFloor(std::span<const std::int16_t> samples) {
    double loudest = 0;
    for (std::size_t at = 0; at + frameSamples <= samples.size(); at += frameSamples) {
        double energy = 0;
        for (std::size_t i = at; i < at + frameSamples; ++i)
            energy += double(samples[i]) * double(samples[i]);
        loudest = std::max(loudest, energy / double(frameSamples));
    }
    // White noise through three poles spread over the spectrum falls about 3 dB an octave.
    std::minstd_rand draw(1);
    std::uniform_real_distribution<double> white(-1, 1);
    std::vector<double> pink(samples.size());
    double low = 0, middle = 0, high = 0, power = 0;
    for (double& noise : pink) {
        const double w = white(draw);
        low = 0.99765 * low + w * 0.0990460;
        middle = 0.96300 * middle + w * 0.2965164;
        high = 0.57000 * high + w * 1.0526913;
        noise = low + middle + high + w * 0.1848;
        power += noise * noise;
    }
    const double scale = power > 0 ? std::sqrt(loudest / (power / double(pink.size()))) *
                                         std::pow(10.0, -noiseFloorBelowSpeech / 20.0)
                                   : 0;
    std::vector<std::int16_t> floored;
    floored.reserve(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        floored.push_back(
            std::int16_t(std::clamp(std::lround(samples[i] + pink[i] * scale), -32768L, 32767L)));
    return floored;
}

// Any sequence of phones, each as likely as the next: how well the sounds alone fit.
fsg_model_t* buildPhoneLoop(ps_decoder_t* decoder, const QStringList& phones) {
    fsg_model_t* fsg = fsg_model_init(phoneSearch, ps_get_logmath(decoder), 6.5f, 2);
    fsg->start_state = 0;
    fsg->final_state = 1;
    for (const QString& phone : phones) {
        const int word = fsg_model_word_add(fsg, (phonePrefix + phone).toUtf8().constData());
        fsg_model_trans_add(fsg, 0, 1, 0, word);
        fsg_model_trans_add(fsg, 1, 1, 0, word);
    }
    return fsg;
}

// The one word in which two phrases differ, as its index; none when they differ otherwise.
std::optional<qsizetype> differingWord(const QStringList& a, const QStringList& b) {
    if (a.size() != b.size()) return std::nullopt;
    std::optional<qsizetype> differing;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        if (differing) return std::nullopt;
        differing = i;
    }
    return differing;
}

// Every pronunciation the dictionary gives a word ("to", "to(2)", ...), each a list of phones.
QList<QStringList> pronunciations(ps_decoder_t* decoder, const QString& word) {
    QList<QStringList> found;
    for (int variant = 1;; ++variant) {
        const QString name = variant == 1 ? word : QString("%1(%2)").arg(word).arg(variant);
        char* phones = ps_lookup_word(decoder, name.toUtf8().constData());
        if (!phones) return found;
        found << QString::fromUtf8(phones).split(' ', Qt::SkipEmptyParts);
        ckd_free(phones);
    }
}

// Whether one phone changed, added or dropped turns one sequence into the other.
bool onePhoneApart(const QStringList& a, const QStringList& b) {
    if (a.size() == b.size()) {
        qsizetype differing = 0;
        for (qsizetype i = 0; i < a.size(); ++i) differing += a[i] != b[i];
        return differing <= 1;
    }
    const QStringList& longer = a.size() > b.size() ? a : b;
    const QStringList& shorter = a.size() > b.size() ? b : a;
    if (longer.size() != shorter.size() + 1) return false;
    for (qsizetype dropped = 0; dropped < longer.size(); ++dropped) {
        QStringList rest = longer;
        rest.removeAt(dropped);
        if (rest == shorter) return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<SphinxCommandDecoder> SphinxCommandDecoder::load(
    const QString& modelFolder, const QString& language, const QStringList& phrases, QString* error,
    RejectionTuning tuning, const CommandRisks& risks) {
    const auto model = SpeechModel::find(modelFolder);
    if (model) return load(*model, language, phrases, error, tuning, risks);
    if (error) *error = "no speech model in " + modelFolder;
    return nullptr;
}

std::unique_ptr<SphinxCommandDecoder> SphinxCommandDecoder::load(
    const SpeechModel& model, const QString& language, const QStringList& phrases, QString* error,
    RejectionTuning tuning, const CommandRisks& risks) {
    auto fail = [&](const QString& reason) {
        if (error) *error = reason;
        return nullptr;
    };

    // The library's log is one for the process, and decoders run on threads of their own.
    static std::once_flag logOff;
    std::call_once(logOff, [] { err_set_logfp(nullptr); });
    std::unique_ptr<SphinxCommandDecoder> self(new SphinxCommandDecoder);
    self->tuning_ = tuning;
    // The first pass keeps the senone scores it computed in the scratch folder, and the later
    // passes read them there instead of scoring the utterance again.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    self->scores_ = std::make_unique<QTemporaryDir>(
        (runtime.isEmpty() ? QDir::tempPath() : runtime) + "/speech-scores-XXXXXX");
    if (!self->scores_->isValid()) return fail("no scratch folder for the speech decoder");
    // A wide word beam keeps phrases that fit almost as well alive to the end. Scoring every
    // senone in every frame makes the scores of passes over an utterance comparable. The
    // utterance is cut here, so the decoder keeps all of it. The later passes have a decoder of
    // their own: one that has decoded a whole utterance at once reads kept scores past the end
    // of its buffers.
    const QByteArray hmm = model.acousticModel.toUtf8();
    const QByteArray dict = model.dictionary.toUtf8();
    const QByteArray scores = QFile::encodeName(self->scores_->path());
    self->config_ = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-dict",
                                dict.constData(), "-wbeam", "1e-48", "-compallsen", "yes",
                                "-remove_silence", "no", "-senlogdir", scores.constData(), nullptr);
    self->laterConfig_ = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-dict",
                                     dict.constData(), "-wbeam", "1e-48", nullptr);
    if (!self->config_ || !self->laterConfig_)
        return fail("the speech model's settings were refused");
    self->decoder_ = ps_init(self->config_);
    self->later_ = ps_init(self->laterConfig_);
    if (!self->decoder_ || !self->later_) return fail("the speech model could not be loaded");

    self->grammar_ = std::make_unique<CommandGrammar>(phrases, language, [&](const QString& word) {
        char* pronunciation = ps_lookup_word(self->decoder_, word.toUtf8().constData());
        ckd_free(pronunciation);
        return pronunciation != nullptr;
    });
    const auto& entries = self->grammar_->entries();
    if (entries.empty()) return fail("no phrase of the list can be spoken");
    QHash<QString, QList<QStringList>> spoken;
    auto soundsOf = [&](const QString& word) -> const QList<QStringList>& {
        auto found = spoken.find(word);
        if (found == spoken.end())
            found = spoken.insert(word, pronunciations(self->decoder_, word));
        return *found;
    };
    auto soundAlike = [&](const QString& a, const QString& b) {
        for (const QStringList& one : soundsOf(a))
            for (const QStringList& other : soundsOf(b))
                if (onePhoneApart(one, other)) return true;
        return false;
    };
    std::vector<std::size_t> all;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        all.push_back(i);
        self->risks_.push_back(risks.value(entries[i].phrase, CommandRisk::Ordinary));
        auto& alike = self->alike_.emplace_back();
        for (std::size_t j = 0; j < entries.size(); ++j)
            if (const auto word = differingWord(entries[i].words, entries[j].words);
                word && soundAlike(entries[i].words[*word], entries[j].words[*word]))
                alike.push_back(j);
    }

    // The phone loop's phones are the model's own, so it serves any language.
    const QStringList phones = model.phones();
    for (qsizetype i = 0; i < phones.size(); ++i)
        ps_add_word(self->later_, (phonePrefix + phones[i]).toUtf8().constData(),
                    phones[i].toUtf8().constData(), i + 1 == phones.size());
    fsg_model_t* fsg = self->grammarOf(commandSearch, all);
    fsg_model_t* phoneLoop = buildPhoneLoop(self->later_, phones);
    const bool set = ps_set_fsg(self->decoder_, commandSearch, fsg) == 0 &&
                     ps_set_search(self->decoder_, commandSearch) == 0 &&
                     ps_set_fsg(self->later_, phoneSearch, phoneLoop) == 0;
    fsg_model_free(fsg);
    fsg_model_free(phoneLoop);
    if (!set) return fail("the command grammar was refused");
    return self;
}

// One chain of states for each entry, all as likely but for the handicap of those that send a
// key. Both decoders share the model's log base, so the grammar serves either.
fsg_model_t* SphinxCommandDecoder::grammarOf(const char* name,
                                             const std::vector<std::size_t>& chosen) const {
    logmath_t* logmath = ps_get_logmath(decoder_);
    const float languageWeight = 6.5f;
    const auto& entries = grammar_->entries();
    int states = 2;
    for (const std::size_t entry : chosen) states += int(entries[entry].words.size()) - 1;
    fsg_model_t* fsg = fsg_model_init(name, logmath, languageWeight, states);
    fsg->start_state = 0;
    fsg->final_state = 1;
    const int entryWeight =
        int32(logmath_log(logmath, 1.0 / double(chosen.size())) * languageWeight);
    // Path scores are transition weights scaled down by the senone score shift.
    const int keyHandicap = tuning_.keyHandicap << 10;
    int next = 2;
    for (const std::size_t entry : chosen) {
        const auto& words = entries[entry].words;
        const int weight = entryWeight - (risks_[entry] == CommandRisk::SendsKey ? keyHandicap : 0);
        int from = 0;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const int to = i + 1 == words.size() ? 1 : next++;
            const int word = fsg_model_word_add(fsg, words[i].toUtf8().constData());
            fsg_model_trans_add(fsg, from, to, i == 0 ? weight : 0, word);
            from = to;
        }
    }
    return fsg;
}

SphinxCommandDecoder::~SphinxCommandDecoder() {
    if (decoder_) ps_free(decoder_);
    if (later_) ps_free(later_);
    if (config_) cmd_ln_free_r(config_);
    if (laterConfig_) cmd_ln_free_r(laterConfig_);
}

std::optional<SphinxCommandDecoder::Utterance> SphinxCommandDecoder::feed(
    std::span<const std::int16_t> samples) {
    // Past the longest utterance, the audio is no command and is no longer kept.
    if (audio_.size() <= longestUtterance)
        audio_.insert(audio_.end(), samples.begin(), samples.end());
    const bool inSpeech = voice_.feed(samples);
    if (inSpeech) inUtterance_ = true;
    if (!inUtterance_) {
        if (audio_.size() > leadSamples)
            audio_.erase(audio_.begin(), audio_.end() - std::ptrdiff_t(leadSamples));
        return std::nullopt;
    }
    if (inSpeech) return std::nullopt;
    return endUtterance();
}

std::optional<SphinxCommandDecoder::Utterance> SphinxCommandDecoder::finish() {
    std::optional<Utterance> heard;
    if (inUtterance_) heard = endUtterance();
    // A stream that follows learns its own noise floor, as a new decoder would.
    voice_ = VoiceActivity();
    audio_.clear();
    return heard;
}

SphinxCommandDecoder::Utterance SphinxCommandDecoder::endUtterance() {
    inUtterance_ = false;
    Utterance heard;
    if (audio_.size() <= longestUtterance) heard = decode(audio_);
    audio_.clear();
    return heard;
}

// Each check runs only where the phrase heard has passed the one before.
SphinxCommandDecoder::Utterance SphinxCommandDecoder::decode(
    std::span<const std::int16_t> samples) {
    const auto [score, words] = firstPath(samples);
    Utterance heard;
    if (const auto entry = grammar_->entryFor(words);
        entry && clearOfOthers(*entry, score) &&
        fitsBetterThanSounds(*entry, score, samples.size()))
        heard.phrase = grammar_->entries()[*entry].phrase;
    // Every pass leaves its scores behind; none is needed past the utterance.
    QDir scores(scores_->path());
    for (const QString& name : scores.entryList(QDir::Files)) scores.remove(name);
    return heard;
}

std::pair<int, QString> SphinxCommandDecoder::firstPath(std::span<const std::int16_t> samples) {
    // A scratch folder removed while listening, as by a cleaner of temporary files, is made
    // again, so that the later passes find the scores they check against.
    QDir().mkdir(scores_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ps_set_search(decoder_, commandSearch);
    // Every utterance starts from the same front end: no noise level learnt from earlier audio.
    ps_start_stream(decoder_);
    ps_start_utt(decoder_);
    const auto floored = withNoiseFloor(samples);
    ps_process_raw(decoder_, floored.data(), floored.size(), FALSE, TRUE);
    ps_end_utt(decoder_);
    return hypothesis(decoder_);
}

std::optional<std::pair<int, QString>> SphinxCommandDecoder::laterPath(const char* search) {
    const QStringList kept = QDir(scores_->path()).entryList({"*.sen"}, QDir::Files);
    if (kept.size() != 1) return std::nullopt;
    FILE* scores = std::fopen(QFile::encodeName(scores_->filePath(kept[0])).constData(), "rb");
    if (!scores) return std::nullopt;
    ps_set_search(later_, search);
    const bool decoded = ps_decode_senscr(later_, scores) >= 0;
    std::fclose(scores);
    if (!decoded) return std::nullopt;
    return hypothesis(later_);
}

std::pair<int, QString> SphinxCommandDecoder::hypothesis(ps_decoder_s* decoder) {
    // The score is left unset for an empty hypothesis, so it is read only with one.
    int32 score = 0;
    const char* words = ps_get_hyp(decoder, &score);
    if (!words) return {0, {}};
    return {score, QString::fromUtf8(words).simplified()};
}

// Whether the phrase heard fits the utterance clearly better than every other phrase, found by
// a second pass over a grammar of those phrases alone.
bool SphinxCommandDecoder::clearOfOthers(std::size_t entry, int score) {
    const auto& entries = grammar_->entries();
    std::vector<std::size_t> others;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (i != entry) others.push_back(i);
    if (others.empty()) return true;
    fsg_model_t* fsg = grammarOf(otherSearch, others);
    const bool set = ps_set_fsg(later_, otherSearch, fsg) == 0;
    fsg_model_free(fsg);
    if (!set) return false;
    // A check that could not be made is failed: a phrase never passes unchecked.
    const auto otherPath = laterPath(otherSearch);
    if (!otherPath) return false;
    const auto& [otherScore, words] = *otherPath;
    const auto other = grammar_->entryFor(words);
    if (!other) return true;
    const bool alike =
        std::find(alike_[entry].begin(), alike_[entry].end(), *other) != alike_[entry].end();
    int margin = alike ? tuning_.alikeMargin : tuning_.otherMargin;
    if (entries[entry].words.size() <= 2) margin = std::max(margin, tuning_.shortMargin);
    if (risks_[entry] == CommandRisk::SendsKey) margin = std::max(margin, tuning_.keyMargin);
    if (risks_[entry] == CommandRisk::Stops) margin = tuning_.stopMargin;
    return score - otherScore >= margin;
}

// Speech that is no command fits a free sequence of phones far better than the phrase heard.
bool SphinxCommandDecoder::fitsBetterThanSounds(std::size_t entry, int score, std::size_t samples) {
    const double frames = double(samples) / double(frameSamples);
    const double gain =
        risks_[entry] == CommandRisk::Stops ? tuning_.stopPhoneLoopGain : tuning_.phoneLoopGain;
    const auto soundPath = laterPath(phoneSearch);
    if (!soundPath) return false;
    const auto& [soundScore, sounds] = *soundPath;
    return sounds.isEmpty() || soundScore - score <= gain * frames;
}

}  // namespace platform
