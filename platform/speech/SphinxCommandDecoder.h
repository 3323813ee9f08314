#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/speech/CommandGrammar.h"
#include "platform/speech/SpeechCommandRecognizer.h"
#include "platform/speech/VoiceActivity.h"

struct ps_decoder_s;
struct fsg_model_s;
struct cmd_ln_s;

namespace platform {

struct SpeechModel;

// How surely the phrase heard must be the one said, in the decoder's path-score units: by how
// much it must fit the utterance better than every other phrase of the list, by how much where
// that other phrase differs from it in one word that sounds alike ("B" and "D", "E" and "B"),
// and at least by how much where the phrase heard is short (one or two words: "play", "Press
// D"), which noise and other speech pass for most easily, or sends a key; and the most by which,
// per 10 ms frame, a free sequence of phones may fit the utterance better than the phrase
// (speech that is no command fits phones far better than any phrase). A command that sends a
// key also starts with a handicap against every other phrase, in every pass, so that a near tie
// goes to a command whose error costs less. One that stops or cancels needs only to fit best,
// and phones may fit better by more: missing it costs more than doing it in error.
struct RejectionTuning {
    int otherMargin = 200;
    int alikeMargin = 425;
    int shortMargin = 375;
    double phoneLoopGain = 13;
    int keyMargin = 375;
    int keyHandicap = 300;
    int stopMargin = 0;
    double stopPhoneLoopGain = 20;
};

// A PocketSphinx decoder listening for one command list through a finite-state grammar. Audio
// is 16 kHz mono 16-bit. A voice-activity detector cuts the stream into utterances; each is
// decoded whole once it has ended, from a front end started anew, so that its normalisation is
// its own and an utterance is heard alike first after a start or after others. Passes over the
// same utterance with every other phrase and with a free phone loop turn speech that fits two
// phrases about as well, or no phrase well, into no command.
class SphinxCommandDecoder {
  public:
    // The exact phrase heard, or an empty one for speech that is no command.
    struct Utterance {
        QString phrase;
    };

    // The phrases are of `language` ("en", "fr", ...). Null with `error` set when the model
    // cannot be loaded or no phrase can be spoken.
    static std::unique_ptr<SphinxCommandDecoder> load(const SpeechModel& model,
                                                      const QString& language,
                                                      const QStringList& phrases, QString* error,
                                                      RejectionTuning tuning = {},
                                                      const CommandRisks& risks = {});
    // The same with the model that `SpeechModel::find` finds in the folder.
    static std::unique_ptr<SphinxCommandDecoder> load(const QString& modelFolder,
                                                      const QString& language,
                                                      const QStringList& phrases, QString* error,
                                                      RejectionTuning tuning = {},
                                                      const CommandRisks& risks = {});
    ~SphinxCommandDecoder();

    // An utterance when one ended within these samples.
    std::optional<Utterance> feed(std::span<const std::int16_t> samples);
    // Ends the stream: the utterance still open, if any.
    std::optional<Utterance> finish();

    const CommandGrammar& grammar() const { return *grammar_; }

  private:
    SphinxCommandDecoder() = default;
    Utterance endUtterance();
    Utterance decode(std::span<const std::int16_t> samples);
    // The best score of the command list on the samples, and its words; no words when none fit.
    std::pair<int, QString> firstPath(std::span<const std::int16_t> samples);
    // The same for `search`, from the senone scores the first pass kept; none where they
    // cannot be read.
    std::optional<std::pair<int, QString>> laterPath(const char* search);
    static std::pair<int, QString> hypothesis(ps_decoder_s* decoder);
    // A grammar of these entries, from the start state to the final state.
    fsg_model_s* grammarOf(const char* name, const std::vector<std::size_t>& entries) const;
    bool clearOfOthers(std::size_t entry, int score);
    bool fitsBetterThanSounds(std::size_t entry, int score, std::size_t samples);

    // Where the first pass over an utterance keeps its senone scores.
    std::unique_ptr<QTemporaryDir> scores_;
    cmd_ln_s* config_ = nullptr;
    ps_decoder_s* decoder_ = nullptr;
    // The decoder of the later passes.
    cmd_ln_s* laterConfig_ = nullptr;
    ps_decoder_s* later_ = nullptr;
    VoiceActivity voice_;
    std::unique_ptr<CommandGrammar> grammar_;
    RejectionTuning tuning_;
    // Each entry's risk.
    std::vector<CommandRisk> risks_;
    // For each entry, the entries that differ from it in one word that sounds alike.
    std::vector<std::vector<std::size_t>> alike_;
    // The audio of the utterance under way, or the latest audio before speech starts.
    std::vector<std::int16_t> audio_;
    bool inUtterance_ = false;
};

}  // namespace platform
