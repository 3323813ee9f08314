#include "platform/speech/PulseAudioInput.h"

#include <pulse/error.h>
#include <pulse/simple.h>

namespace platform {

namespace {

class PulseAudioSource final : public AudioSource {
  public:
    explicit PulseAudioSource(pa_simple* stream) : stream_(stream) {}
    ~PulseAudioSource() override { pa_simple_free(stream_); }
    int read(std::span<std::int16_t> samples) override {
        int error = 0;
        if (pa_simple_read(stream_, samples.data(), samples.size_bytes(), &error) < 0) return -1;
        return int(samples.size());
    }

  private:
    pa_simple* stream_;
};

}  // namespace

std::unique_ptr<AudioSource> PulseAudioInput::open(ListeningFailure* failure) {
    const pa_sample_spec format{PA_SAMPLE_S16LE, 16000, 1};
    // Small fragments, so that a stop is noticed within a few tens of milliseconds.
    pa_buffer_attr buffer{};
    buffer.maxlength = uint32_t(-1);
    buffer.fragsize = 640;
    int code = 0;
    pa_simple* stream = pa_simple_new(nullptr, "Corvane Accessibility", PA_STREAM_RECORD, nullptr,
                                      "voice commands", &format, nullptr, &buffer, &code);
    if (!stream) {
        // Refused or not found: nothing serves sound here; any other error is the source's.
        const bool noServer = code == PA_ERR_CONNECTIONREFUSED || code == PA_ERR_INVALIDSERVER ||
                              code == PA_ERR_CONNECTIONTERMINATED || code == PA_ERR_TIMEOUT;
        if (failure)
            *failure = {noServer ? ListeningFailure::Cause::NoSoundServer
                                 : ListeningFailure::Cause::NoMicrophone,
                        {},
                        QString::fromUtf8(pa_strerror(code))};
        return nullptr;
    }
    return std::make_unique<PulseAudioSource>(stream);
}

}  // namespace platform
