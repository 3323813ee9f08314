#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "platform/speech/AudioSource.h"
#include "platform/speech/SpeechCommandRecognizer.h"

namespace platform {

// Recognisers that decode with PocketSphinx on a thread of their own. The model folder of each
// phrase language comes from `modelFolder` ("en", "es", ...); empty when there is none.
class SphinxSpeechRecognition final : public SpeechRecognition {
  public:
    using ModelFolders = std::function<QString(const QString& language)>;
    SphinxSpeechRecognition(ModelFolders modelFolder, std::shared_ptr<AudioInput> audio);
    std::unique_ptr<SpeechCommandRecognizer> makeRecognizer() override;
    std::optional<SpeechModelInfo> speechModel(const QString& language) const override;

    // Debian's English model.
    static QString defaultModelFolder(const QString& language);

  private:
    ModelFolders modelFolder_;
    std::shared_ptr<AudioInput> audio_;
};

}  // namespace platform
