#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/speech/WavFileAudioInput.h"

namespace {

// A file of 16 kHz mono 16-bit PCM holding `samples`.
void writeWav(const std::string& path, const std::vector<std::int16_t>& samples) {
    auto le = [](std::ofstream& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xff));
    };
    std::ofstream out(path, std::ios::binary);
    const std::uint32_t data = std::uint32_t(samples.size() * 2);
    out << "RIFF";
    le(out, 36 + data, 4);
    out << "WAVEfmt ";
    le(out, 16, 4);
    le(out, 1, 2);
    le(out, 1, 2);
    le(out, 16000, 4);
    le(out, 32000, 4);
    le(out, 2, 2);
    le(out, 16, 2);
    out << "data";
    le(out, data, 4);
    for (const auto sample : samples) le(out, std::uint16_t(sample), 2);
}

// Whatever the file is, opening it answers at once and says why it is no audio.
TEST(WavFileAudioInputTest, WhatIsNoRegularWavFileOfASaneSizeIsTurnedAwayAtOnce) {
    QTemporaryDir folder;
    const auto in = [&](const char* name) { return folder.filePath(name).toStdString(); };
    struct Case {
        const char* name;
        std::function<std::string()> prepare;
        const char* reason;
    };
    const Case cases[] = {
        {"an endless device", [] { return std::string("/dev/zero"); }, "is not a regular file"},
        {"a FIFO with no writer",
         [&] {
             EXPECT_EQ(::mkfifo(in("fifo.wav").c_str(), 0600), 0);
             return in("fifo.wav");
         },
         "is not a regular file"},
        {"a directory",
         [&] {
             std::filesystem::create_directory(in("folder.wav"));
             return in("folder.wav");
         },
         "is not a regular file"},
        {"a sparse file of 10 GB",
         [&] {
             std::ofstream(in("huge.wav")) << "RIFF";
             std::filesystem::resize_file(in("huge.wav"), std::uintmax_t(10) << 30);
             return in("huge.wav");
         },
         "is larger than 64 MB"},
        {"no file", [&] { return in("none.wav"); }, "cannot be read"},
        {"text",
         [&] {
             std::ofstream(in("text.wav")) << "not audio at all";
             return in("text.wav");
         },
         "is no WAV file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = QString::fromStdString(c.prepare());
        QElapsedTimer elapsed;
        elapsed.start();
        platform::ListeningFailure failure;
        EXPECT_EQ(platform::WavFileAudioInput(path, true).open(&failure), nullptr);
        QString error;
        EXPECT_TRUE(platform::readWavSamples(path, &error).empty());
        // A bound on a hang, not a speed target.
        EXPECT_LT(elapsed.elapsed(), 2000);
        EXPECT_EQ(error, path + ": " + c.reason);
        EXPECT_EQ(failure.cause, platform::ListeningFailure::Cause::AudioFileUnusable);
        EXPECT_EQ(failure.subject, path);
        EXPECT_EQ(failure.detail, c.reason);
    }
}

TEST(WavFileAudioInputTest, TheSourceDeliversTheFilesSamplesInOrderThenItsEnd) {
    QTemporaryDir folder;
    const auto path = folder.filePath("tones.wav");
    std::vector<std::int16_t> samples(1000);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = std::int16_t(i * 37 - 16000);
    writeWav(path.toStdString(), samples);

    QString error;
    EXPECT_EQ(platform::readWavSamples(path, &error), samples) << error.toStdString();
    platform::ListeningFailure failure;
    auto source = platform::WavFileAudioInput(path).open(&failure);
    ASSERT_NE(source, nullptr) << failure.text().toStdString();
    std::vector<std::int16_t> read, buffer(320);
    for (int count; (count = source->read(buffer)) > 0;)
        read.insert(read.end(), buffer.begin(), buffer.begin() + count);
    EXPECT_EQ(read, samples);
    EXPECT_EQ(source->read(buffer), 0);
}

}  // namespace
