#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/speech/CommandGrammar.h"
#include "platform/speech/VoiceActivity.h"

struct ps_decoder_s;
struct cmd_ln_s;

namespace platform {

struct SpeechModel;

// How freely speech that is no command is taken for one, in the decoder's path-score units
// where they are scores: the chance of entering the loop of single phones beside the commands
// and the weight of each phone in it; by how much the phrase heard must fit better than every
// phrase one word apart, so that a near tie between "5" and "9" is no command, and by how much
// where the words that differ are one phone apart ("B" and "D", "E" and "B"); how poorly, per
// 10 ms frame, the phrase heard must fit before a free sequence of phones is tried against it
// (commands fit better than that), and the most by which, per frame, that sequence may then
// fit better than the phrase.
struct RejectionTuning {
    double garbageEntry = 3e-3;
    double phoneWeight = 0.05;
    int neighbourMargin = 350;
    int alikeMargin = 400;
    double looseFit = 50;
    double phoneLoopGain = 25;
};

// A PocketSphinx decoder listening for one command list through a finite-state grammar. Audio
// is 16 kHz mono 16-bit. A voice-activity detector cuts the stream into utterances; each is
// decoded whole once it has ended, so that its cepstral normalisation is its own and the first
// utterance after a start is heard as well as any later one. Passes over the same utterance
// with a free phone loop and with the phrases one word apart from the one heard turn speech
// that fits no phrase well, or two phrases about as well, into no command.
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
                                                      RejectionTuning tuning = {});
    // The same with the model that `SpeechModel::find` finds in the folder.
    static std::unique_ptr<SphinxCommandDecoder> load(const QString& modelFolder,
                                                      const QString& language,
                                                      const QStringList& phrases, QString* error,
                                                      RejectionTuning tuning = {});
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
    // The best score of `search` on the samples, and its words; no words when none fit.
    std::pair<int, QString> bestPath(const char* search, std::span<const std::int16_t> samples);
    bool clearOfNeighbours(std::size_t entry, int score, std::span<const std::int16_t> samples);
    bool fitsBetterThanSounds(int score, std::span<const std::int16_t> samples);

    cmd_ln_s* config_ = nullptr;
    ps_decoder_s* decoder_ = nullptr;
    VoiceActivity voice_;
    std::unique_ptr<CommandGrammar> grammar_;
    RejectionTuning tuning_;
    // An entry that differs from another in one word, and whether the two words sound alike.
    struct Neighbour {
        std::size_t entry;
        bool soundsAlike;
    };
    std::vector<std::vector<Neighbour>> neighbours_;
    // The audio of the utterance under way, or the latest audio before speech starts.
    std::vector<std::int16_t> audio_;
    bool inUtterance_ = false;
};

}  // namespace platform
