#include "platform/speech/WavFileAudioInput.h"

#include <QFile>
#include <QtEndian>

#include <chrono>
#include <thread>

namespace platform {

namespace {

constexpr int sampleRate = 16000;

class SampleSource final : public AudioSource {
  public:
    SampleSource(std::vector<std::int16_t> samples, bool paced)
        : samples_(std::move(samples)), paced_(paced), start_(std::chrono::steady_clock::now()) {}
    int read(std::span<std::int16_t> out) override {
        const std::size_t count = std::min(out.size(), samples_.size() - position_);
        std::copy_n(samples_.begin() + position_, count, out.begin());
        position_ += count;
        if (paced_) {
            // This runs on the listening thread, standing in for a microphone's pace.
            std::this_thread::sleep_until(
                start_ + std::chrono::microseconds(position_ * 1'000'000 / sampleRate));
        }
        return int(count);
    }

  private:
    std::vector<std::int16_t> samples_;
    std::size_t position_ = 0;
    bool paced_;
    std::chrono::steady_clock::time_point start_;
};

quint32 le32(const char* p) {
    return qFromLittleEndian<quint32>(p);
}
quint16 le16(const char* p) {
    return qFromLittleEndian<quint16>(p);
}

}  // namespace

std::vector<std::int16_t> readWavSamples(const QString& path, QString* error) {
    auto fail = [&](const QString& reason) {
        if (error) *error = path + ": " + reason;
        return std::vector<std::int16_t>{};
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail("cannot be read");
    const QByteArray data = file.readAll();
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "WAVE")
        return fail("is no WAV file");
    bool formatOk = false;
    for (qsizetype at = 12; at + 8 <= data.size();) {
        const QByteArray id = data.mid(at, 4);
        const qsizetype size = le32(data.constData() + at + 4);
        const qsizetype body = at + 8;
        if (body + size > data.size() && id != "data") break;
        if (id == "fmt " && size >= 16) {
            const char* f = data.constData() + body;
            formatOk =
                le16(f) == 1 && le16(f + 2) == 1 && le32(f + 4) == sampleRate && le16(f + 14) == 16;
        } else if (id == "data") {
            if (!formatOk) return fail("is not 16 kHz mono 16-bit PCM");
            const qsizetype bytes = std::min(size, data.size() - body) & ~qsizetype(1);
            std::vector<std::int16_t> samples(bytes / 2);
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = qFromLittleEndian<qint16>(data.constData() + body + 2 * i);
            return samples;
        }
        at = body + size + (size & 1);
    }
    return fail("has no audio");
}

std::unique_ptr<AudioSource> WavFileAudioInput::open(QString* error) {
    auto samples = readWavSamples(path_, error);
    if (samples.empty()) return nullptr;
    return std::make_unique<SampleSource>(std::move(samples), paced_);
}

}  // namespace platform
