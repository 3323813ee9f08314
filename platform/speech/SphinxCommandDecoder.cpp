#include "platform/speech/SphinxCommandDecoder.h"

#include <pocketsphinx.h>
#include <sphinxbase/fsg_model.h>

#include "platform/speech/SpeechModel.h"

namespace platform {

namespace {

// Each phone is a word of its own in the rejection loop.
const QString phonePrefix = QStringLiteral("phone_");

// Commands from the start state to the final state, one chain of states each, beside a loop of
// single phones entered with a small chance: speech that is no command ends up in the loop.
fsg_model_t* buildGrammar(ps_decoder_t* decoder, const CommandGrammar& grammar,
                          const QStringList& phones, RejectionTuning tuning) {
    logmath_t* logmath = ps_get_logmath(decoder);
    const float languageWeight = 6.5f;
    auto logp = [&](double p) { return int32(logmath_log(logmath, p) * languageWeight); };

    int states = 4;
    for (const auto& entry : grammar.entries()) states += int(entry.words.size()) - 1;
    fsg_model_t* fsg = fsg_model_init("commands", logmath, languageWeight, states);
    fsg->start_state = 0;
    fsg->final_state = 1;
    const int loop = 2;
    const int loopEntry = 3;
    int next = 4;

    const double commandChance = (1.0 - tuning.garbageEntry) / double(grammar.entries().size());
    for (const auto& entry : grammar.entries()) {
        int from = 0;
        for (qsizetype i = 0; i < entry.words.size(); ++i) {
            const int to = i + 1 == entry.words.size() ? 1 : next++;
            const int word = fsg_model_word_add(fsg, entry.words[i].toUtf8().constData());
            fsg_model_trans_add(fsg, from, to, i == 0 ? logp(commandChance) : 0, word);
            from = to;
        }
    }
    fsg_model_null_trans_add(fsg, 0, loopEntry, logp(tuning.garbageEntry));
    for (const QString& phone : phones) {
        const int word = fsg_model_word_add(fsg, (phonePrefix + phone).toUtf8().constData());
        fsg_model_trans_add(fsg, loopEntry, loop, logp(tuning.phoneWeight), word);
        fsg_model_trans_add(fsg, loop, loop, logp(tuning.phoneWeight), word);
    }
    fsg_model_null_trans_add(fsg, loop, 1, 0);
    return fsg;
}

}  // namespace

std::unique_ptr<SphinxCommandDecoder> SphinxCommandDecoder::load(const QString& modelFolder,
                                                                 const QString& language,
                                                                 const QStringList& phrases,
                                                                 QString* error,
                                                                 RejectionTuning tuning) {
    auto fail = [&](const QString& reason) {
        if (error) *error = reason;
        return nullptr;
    };
    const auto model = SpeechModel::find(modelFolder);
    if (!model) return fail("no speech model in " + modelFolder);

    std::unique_ptr<SphinxCommandDecoder> self(new SphinxCommandDecoder);
    const QByteArray hmm = model->acousticModel.toUtf8();
    const QByteArray dict = model->dictionary.toUtf8();
    // A wide word beam keeps the rejection loop alive against the commands.
    self->config_ =
        cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-dict", dict.constData(),
                    "-wbeam", "1e-48", "-logfn", "/dev/null", nullptr);
    if (!self->config_) return fail("the speech model's settings were refused");
    self->decoder_ = ps_init(self->config_);
    if (!self->decoder_) return fail("the speech model could not be loaded");

    self->grammar_ = std::make_unique<CommandGrammar>(phrases, language, [&](const QString& word) {
        char* pronunciation = ps_lookup_word(self->decoder_, word.toUtf8().constData());
        ckd_free(pronunciation);
        return pronunciation != nullptr;
    });
    if (self->grammar_->entries().empty()) return fail("no phrase of the list can be spoken");

    // The rejection loop's phones are the model's own, so it serves any language.
    const QStringList phones = model->phones();
    for (qsizetype i = 0; i < phones.size(); ++i)
        ps_add_word(self->decoder_, (phonePrefix + phones[i]).toUtf8().constData(),
                    phones[i].toUtf8().constData(), i + 1 == phones.size());
    fsg_model_t* fsg = buildGrammar(self->decoder_, *self->grammar_, phones, tuning);
    const bool set = ps_set_fsg(self->decoder_, "commands", fsg) == 0 &&
                     ps_set_search(self->decoder_, "commands") == 0;
    fsg_model_free(fsg);
    if (!set || ps_start_utt(self->decoder_) != 0) return fail("the command grammar was refused");
    return self;
}

SphinxCommandDecoder::~SphinxCommandDecoder() {
    if (decoder_) ps_free(decoder_);
    if (config_) cmd_ln_free_r(config_);
}

std::optional<SphinxCommandDecoder::Utterance> SphinxCommandDecoder::feed(
    std::span<const std::int16_t> samples) {
    ps_process_raw(decoder_, samples.data(), samples.size(), FALSE, FALSE);
    const bool inSpeech = ps_get_in_speech(decoder_);
    if (inSpeech) inUtterance_ = true;
    if (inSpeech || !inUtterance_) return std::nullopt;
    return endUtterance();
}

std::optional<SphinxCommandDecoder::Utterance> SphinxCommandDecoder::finish() {
    if (!inUtterance_) return std::nullopt;
    return endUtterance();
}

SphinxCommandDecoder::Utterance SphinxCommandDecoder::endUtterance() {
    inUtterance_ = false;
    ps_end_utt(decoder_);
    // The score is left unset for an empty hypothesis, so it is never read.
    int32 score = 0;
    const char* hypothesis = ps_get_hyp(decoder_, &score);
    Utterance heard;
    if (hypothesis) heard.phrase = grammar_->phraseFor(QString::fromUtf8(hypothesis).simplified());
    ps_start_utt(decoder_);
    return heard;
}

}  // namespace platform
