#include "platform/speech/SphinxSpeechRecognition.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/speech/SpeechModel.h"
#include "platform/speech/SphinxCommandDecoder.h"

namespace platform {

namespace {

// The listening thread of the recogniser that stopped last. The next one joins it on its own
// thread before it opens the model, so that two never listen at once and the main thread never
// waits for a read in progress.
class RetiredListener {
  public:
    ~RetiredListener() { join(std::exchange(thread_, {})); }
    std::thread take() {
        std::lock_guard lock(mutex_);
        return std::exchange(thread_, {});
    }
    void retire(std::thread thread) {
        std::thread previous;
        {
            std::lock_guard lock(mutex_);
            previous = std::exchange(thread_, std::move(thread));
        }
        // The newer thread already joined any listener before it; this one has ended too.
        join(std::move(previous));
    }
    static void join(std::thread thread) {
        if (thread.joinable()) thread.join();
    }

  private:
    std::mutex mutex_;
    std::thread thread_;
};

RetiredListener& retiredListener() {
    static RetiredListener retired;
    return retired;
}

class SphinxCommandRecognizer final : public SpeechCommandRecognizer {
  public:
    SphinxCommandRecognizer(SphinxSpeechRecognition::ModelFolders modelFolder,
                            std::shared_ptr<AudioInput> audio)
        : modelFolder_(std::move(modelFolder)), audio_(std::move(audio)) {}
    ~SphinxCommandRecognizer() override { stopListening(); }

    void setCommands(const QStringList& phrases) override { phrases_ = phrases; }
    void setCommandRisks(const CommandRisks& risks) override { risks_ = risks; }
    void setDisplayedCommandsTitle(const QString&) override {}
    void setLanguage(const QString& language) override { language_ = language; }

    bool startListening() override {
        stopListening();
        const auto model = SpeechModel::find(modelFolder_(language_));
        if (!model) {
            failure_ = {ListeningFailure::Cause::NoSpeechModel, language_, {}};
            return false;
        }
        // A local connection to the sound server: quick, and it tells at once when there is
        // no microphone.
        std::unique_ptr<AudioSource> source = audio_->open(&failure_);
        if (!source) return false;
        failure_ = {};
        owner_ = std::make_shared<Owner>(this);
        worker_ = std::thread(&SphinxCommandRecognizer::listen, *model, language_, phrases_, risks_,
                              std::move(source), owner_, retiredListener().take());
        return true;
    }

    void stopListening() override {
        if (!worker_.joinable()) return;
        // Results already queued find no owner and are dropped.
        owner_->recognizer = nullptr;
        owner_->stopped.store(true);
        owner_.reset();
        retiredListener().retire(std::move(worker_));
    }

    bool isListening() const override { return worker_.joinable(); }
    ListeningFailure failure() const override { return failure_; }

  private:
    // What the listening thread shares with the main thread: `recognizer` is read and cleared
    // on the main thread only, `stopped` is read by both.
    struct Owner {
        explicit Owner(SphinxCommandRecognizer* r) : recognizer(r) {}
        SphinxCommandRecognizer* recognizer;
        std::atomic<bool> stopped{false};
    };

    static void listen(SpeechModel model, QString language, QStringList phrases, CommandRisks risks,
                       std::unique_ptr<AudioSource> source, std::shared_ptr<Owner> owner,
                       std::thread previous) {
        RetiredListener::join(std::move(previous));
        auto onMain = [&](auto call) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [owner, call] {
                    if (owner->recognizer) call(*owner->recognizer);
                },
                Qt::QueuedConnection);
        };
        QString error;
        const auto decoder =
            SphinxCommandDecoder::load(model, language, phrases, &error, {}, risks);
        if (!decoder) {
            onMain([failure = ListeningFailure{ListeningFailure::Cause::SpeechModelUnusable,
                                               model.folder, error}](SphinxCommandRecognizer& r) {
                r.fail(failure);
            });
            return;
        }
        std::vector<std::int16_t> buffer(320);
        auto deliver = [&](const std::optional<SphinxCommandDecoder::Utterance>& heard) {
            if (!heard || heard->phrase.isEmpty()) return;
            onMain([phrase = heard->phrase](SphinxCommandRecognizer& r) { r.heard(phrase); });
        };
        while (!owner->stopped.load()) {
            const int count = source->read(buffer);
            if (count < 0) {
                onMain([](SphinxCommandRecognizer& r) {
                    r.fail({ListeningFailure::Cause::MicrophoneStopped, {}, {}});
                });
                return;
            }
            if (count == 0) {
                deliver(decoder->finish());
                return;
            }
            deliver(decoder->feed(std::span(buffer.data(), std::size_t(count))));
        }
    }

    void heard(const QString& phrase) {
        if (didRecognizeCommand) didRecognizeCommand(phrase);
    }
    void fail(const ListeningFailure& failure) {
        failure_ = failure;
        stopListening();
        // Copies: the call may destroy this recogniser.
        if (const auto tell = didFail) tell(ListeningFailure(failure));
    }

    SphinxSpeechRecognition::ModelFolders modelFolder_;
    QString language_ = QStringLiteral("en");
    std::shared_ptr<AudioInput> audio_;
    QStringList phrases_;
    CommandRisks risks_;
    ListeningFailure failure_;
    std::shared_ptr<Owner> owner_;
    std::thread worker_;
};

}  // namespace

SphinxSpeechRecognition::SphinxSpeechRecognition(ModelFolders modelFolder,
                                                 std::shared_ptr<AudioInput> audio)
    : modelFolder_(std::move(modelFolder)), audio_(std::move(audio)) {}

std::unique_ptr<SpeechCommandRecognizer> SphinxSpeechRecognition::makeRecognizer() {
    return std::make_unique<SphinxCommandRecognizer>(modelFolder_, audio_);
}

std::optional<SpeechModelInfo> SphinxSpeechRecognition::speechModel(const QString& language) const {
    const auto model = SpeechModel::find(modelFolder_(language));
    if (!model) return std::nullopt;
    return SpeechModelInfo{.engine = "PocketSphinx", .folder = model->folder};
}

QString SphinxSpeechRecognition::defaultModelFolder(const QString& language) {
    return language == "en" ? QStringLiteral("/usr/share/pocketsphinx/model/en-us") : QString();
}

}  // namespace platform
