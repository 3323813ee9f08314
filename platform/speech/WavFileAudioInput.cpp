#include "platform/speech/WavFileAudioInput.h"

#include <QFile>
#include <QtEndian>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {

namespace {

constexpr int sampleRate = 16000;
// Over half an hour of speech; a larger file is no spoken session.
constexpr qint64 maxFileBytes = qint64(64) << 20;

quint32 le32(const char* p) {
    return qFromLittleEndian<quint32>(p);
}
quint16 le16(const char* p) {
    return qFromLittleEndian<quint16>(p);
}

// The samples of a WAV file, read as they are asked for.
class WavReader {
  public:
    // Opens and checks the file, reading only its chunk headers; false with `why` set when it
    // is no WAV file of the one format, or no regular file of a sane size.
    bool open(const QString& path, QString* why) {
        auto fail = [&](const QString& reason) {
            if (why) *why = reason;
            return false;
        };
        // Never blocks: a FIFO or a device opens at once here and is turned away below.
        const int fd =
            ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return fail("cannot be read");
        struct stat status {};
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(fd);
            return fail("is not a regular file");
        }
        if (status.st_size > maxFileBytes) {
            ::close(fd);
            return fail("is larger than 64 MB");
        }
        if (!file_.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return fail("cannot be read");
        }
        const qint64 size = status.st_size;
        const QByteArray riff = file_.read(12);
        if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
            return fail("is no WAV file");
        bool formatOk = false;
        for (qint64 at = 12; at + 8 <= size;) {
            if (!file_.seek(at)) break;
            const QByteArray header = file_.read(8);
            if (header.size() < 8) break;
            const QByteArray id = header.left(4);
            const qint64 chunk = le32(header.constData() + 4);
            const qint64 body = at + 8;
            if (body + chunk > size && id != "data") break;
            if (id == "fmt " && chunk >= 16) {
                const QByteArray format = file_.read(16);
                if (format.size() < 16) break;
                const char* f = format.constData();
                formatOk = le16(f) == 1 && le16(f + 2) == 1 && le32(f + 4) == sampleRate &&
                           le16(f + 14) == 16;
            } else if (id == "data") {
                if (!formatOk) return fail("is not 16 kHz mono 16-bit PCM");
                remaining_ = std::min(chunk, size - body) / 2;
                return true;
            }
            at = body + chunk + (chunk & 1);
        }
        return fail("has no audio");
    }

    // The count read into `out`: 0 at the end, -1 when the file fails.
    int read(std::span<std::int16_t> out) {
        const qint64 wanted = std::min<qint64>(qint64(out.size()), remaining_);
        if (wanted == 0) return 0;
        QByteArray bytes = file_.read(wanted * 2);
        if (bytes.size() < 2) return -1;
        const qint64 count = bytes.size() / 2;
        for (qint64 i = 0; i < count; ++i)
            out[std::size_t(i)] = qFromLittleEndian<qint16>(bytes.constData() + 2 * i);
        remaining_ -= count;
        return int(count);
    }

    qint64 remaining() const { return remaining_; }

  private:
    QFile file_;
    qint64 remaining_ = 0;
};

// Reads on the listening thread, never on the main one, which only checked the file.
class WavFileSource final : public AudioSource {
  public:
    WavFileSource(std::unique_ptr<WavReader> reader, bool paced)
        : reader_(std::move(reader)), paced_(paced), start_(std::chrono::steady_clock::now()) {}
    int read(std::span<std::int16_t> out) override {
        const int count = reader_->read(out);
        if (count > 0) position_ += std::size_t(count);
        if (paced_) {
            // This runs on the listening thread, standing in for a microphone's pace.
            std::this_thread::sleep_until(
                start_ + std::chrono::microseconds(position_ * 1'000'000 / sampleRate));
        }
        return count;
    }

  private:
    std::unique_ptr<WavReader> reader_;
    std::size_t position_ = 0;
    bool paced_;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace

std::vector<std::int16_t> readWavSamples(const QString& path, QString* error) {
    WavReader reader;
    QString reason;
    if (!reader.open(path, &reason)) {
        if (error) *error = path + ": " + reason;
        return {};
    }
    std::vector<std::int16_t> samples(std::size_t(reader.remaining()));
    const int count = reader.read(samples);
    samples.resize(std::size_t(std::max(count, 0)));
    return samples;
}

std::unique_ptr<AudioSource> WavFileAudioInput::open(ListeningFailure* failure) {
    auto reader = std::make_unique<WavReader>();
    QString reason;
    if (!reader->open(path_, &reason)) {
        if (failure) *failure = {ListeningFailure::Cause::AudioFileUnusable, path_, reason};
        return nullptr;
    }
    return std::make_unique<WavFileSource>(std::move(reader), paced_);
}

}  // namespace platform
