#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/speech/CommandGrammar.h"

struct ps_decoder_s;
struct cmd_ln_s;

namespace platform {

// How freely speech that is no command is taken for one: the chance of entering the loop of
// single phones beside the commands, and the weight of each phone in it.
struct RejectionTuning {
    double garbageEntry = 1e-3;
    double phoneWeight = 0.05;
};

// A PocketSphinx decoder listening for one command list through a finite-state grammar. Audio
// is 16 kHz mono 16-bit; utterances are cut where the decoder hears speech end.
class SphinxCommandDecoder {
  public:
    // The exact phrase heard, or an empty one for speech that is no command.
    struct Utterance {
        QString phrase;
    };

    // The model is the one `SpeechModel::find` finds in the folder; the phrases are of
    // `language` ("en", "fr", ...). Null with `error` set when the model cannot be loaded or no
    // phrase can be spoken.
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

    cmd_ln_s* config_ = nullptr;
    ps_decoder_s* decoder_ = nullptr;
    std::unique_ptr<CommandGrammar> grammar_;
    bool inUtterance_ = false;
};

}  // namespace platform
