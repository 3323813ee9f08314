#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>

#include "platform/notifications/NotificationCenter.h"
#include "platform/preferences/JsonFilePreferences.h"
#include "platform/settings/SettingsNotices.h"

namespace {

std::string bytesOf(const std::filesystem::path& file) {
    if (!std::filesystem::is_regular_file(file)) return {};
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// QSaveFile writes a file anew and renames it over the old one: a write gives another inode.
ino_t fileInode(const std::filesystem::path& file) {
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

class JsonFilePreferencesTest : public ::testing::Test {
  protected:
    std::filesystem::path file() const {
        return std::filesystem::path(folder.path().toStdString()) / "corvane-accessibility.json";
    }
    void write(const std::string& bytes) const { std::ofstream(file()) << bytes; }
    // The files of the folder other than the domain's own.
    std::vector<std::filesystem::path> others() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(file().parent_path()))
            if (entry.path() != file()) found.push_back(entry.path());
        return found;
    }

    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    platform::NotificationCenter center;
    std::vector<QVariantMap> resets;
    platform::ObserverToken token = center.addObserver(
        platform::settingsNotices::reset, [this](auto& n) { resets.push_back(n.userInfo); });
};

TEST_F(JsonFilePreferencesTest, ChoicesAreWrittenAndReadBack) {
    platform::JsonFilePreferences(QDir(folder.path()), &center)
        .standard()
        .setValue("keyBoardWidth", 588);
    platform::JsonFilePreferences again(QDir(folder.path()), &center);
    EXPECT_EQ(again.standard().value("keyBoardWidth").toInt(), 588);
    EXPECT_TRUE(resets.empty());
}

// Setting what a file holds already, as every start does, leaves the file untouched: a large
// file is not written again and again, and a file another program watches sees no change.
TEST_F(JsonFilePreferencesTest, AFileIsWrittenOnlyWhenItsContentChanges) {
    write(
        R"({"keyBoardWidth": 588, "AppleLanguages": ["fr", "en"], "isAppLanguageSetUpComplete": true,
              "VisibleSRLocaleIdentifiers": {"en_US": 1, "fr_FR": 1}, "speechModelFolders": "x"})");
    const auto inode = [&] { return std::filesystem::exists(file()) ? fileInode(file()) : 0; };
    const auto before = inode();
    platform::JsonFilePreferences preferences(QDir(folder.path()), &center);
    auto& domain = preferences.standard();
    domain.setValue("keyBoardWidth", 588);
    domain.setValue("AppleLanguages", QStringList{"fr", "en"});
    domain.setValue("isAppLanguageSetUpComplete", true);
    domain.setValue("VisibleSRLocaleIdentifiers", QVariantMap{{"fr_FR", 1}, {"en_US", 1}});
    domain.remove("absent");
    EXPECT_TRUE(domain.synchronize());
    EXPECT_EQ(inode(), before) << "the file was written with what it held";

    domain.setValue("keyBoardWidth", 600);
    const auto changed = inode();
    EXPECT_NE(changed, before) << "a change was not written";
    EXPECT_TRUE(domain.synchronize());
    EXPECT_EQ(inode(), changed) << "written again with nothing new";
    domain.remove("speechModelFolders");
    EXPECT_NE(inode(), changed) << "a removal was not written";
    EXPECT_EQ(platform::JsonFilePreferences(QDir(folder.path())).standard().value("keyBoardWidth"),
              600);
}

TEST_F(JsonFilePreferencesTest, UnreadableFileIsMovedAsideOrLeftAloneButNeverOverwritten) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool movedAside;
    };
    const Case cases[] = {
        {"invalid JSON", [&] { write("{\"isAppLanguageSetUpComplete\": tru"); }, true},
        {"a JSON array", [&] { write("[\"isAppLanguageSetUpComplete\", true]"); }, true},
        {"a file that cannot be opened",
         [&] {
             // A socket: nobody can open it for reading, root included.
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::snprintf(address.sun_path, sizeof address.sun_path, "%s", file().c_str());
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         },
         false},
        {"a directory at its path", [&] { std::filesystem::create_directory(file()); }, false},
        {"a link to a directory",
         [&] { std::filesystem::create_directory_symlink(elsewhere.path().toStdString(), file()); },
         false},
        {"a file the user may not read",
         [&] {
             write("{\"isAppLanguageSetUpComplete\": true}");
             std::filesystem::permissions(file(), std::filesystem::perms::none);
         },
         false},
    };
    for (const auto& c : cases) {
        if (std::string(c.name) == "a file the user may not read" && ::geteuid() == 0) {
            std::cout << "Case left out, mode 000 is no bar to root: \"" << c.name << "\"\n";
            continue;
        }
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(file().parent_path());
        std::filesystem::create_directories(file().parent_path());
        resets.clear();
        c.prepare();
        const auto before = bytesOf(file());
        const auto kind = std::filesystem::symlink_status(file()).type();

        platform::JsonFilePreferences preferences(QDir(folder.path()), &center);
        auto& domain = preferences.standard();
        EXPECT_FALSE(domain.value("isAppLanguageSetUpComplete").isValid());
        ASSERT_EQ(resets.size(), 1u);
        EXPECT_EQ(resets.front().value("file").toString().toStdString(), file().string());
        domain.setValue("isAppLanguageSetUpComplete", true);

        if (c.movedAside) {
            ASSERT_EQ(others().size(), 1u);
            const auto aside = others().front();
            EXPECT_EQ(resets.front().value("movedTo").toString().toStdString(), aside.string());
            EXPECT_EQ(bytesOf(aside), before) << "the moved file was changed";
            EXPECT_TRUE(platform::JsonFilePreferences(QDir(folder.path()))
                            .standard()
                            .value("isAppLanguageSetUpComplete")
                            .toBool());
        } else {
            EXPECT_TRUE(resets.front().value("inMemory").toBool());
            EXPECT_TRUE(others().empty());
            EXPECT_EQ(std::filesystem::symlink_status(file()).type(), kind)
                << "the file was replaced";
            EXPECT_EQ(bytesOf(file()), before);
            EXPECT_FALSE(domain.synchronize());
            EXPECT_TRUE(domain.value("isAppLanguageSetUpComplete").toBool())
                << "the choice is kept for this run";
        }
    }
}

// A full disk, as a file system of 256 kB that the test fills; needs the right to mount.
TEST_F(JsonFilePreferencesTest, AFailedWriteOnAFullDiskNeverReplacesNorCreatesAFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    const auto mountPoint = folder.path().toLocal8Bit();
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "no tmpfs could be mounted";
    const std::shared_ptr<void> unmount(
        nullptr, [&](void*) { ::umount2(mountPoint.constData(), MNT_DETACH); });
    std::vector<QVariantMap> failures;
    const auto failureToken = center.addObserver(platform::settingsNotices::saveFailed,
                                                 [&](auto& n) { failures.push_back(n.userInfo); });
    platform::JsonFilePreferences preferences(QDir(folder.path()), &center);
    auto& domain = preferences.standard();
    domain.setValue("keyBoardWidth", 588);
    const auto before = bytesOf(file());
    ASSERT_FALSE(before.empty());
    {
        std::ofstream filler(folder.filePath("filler").toStdString(), std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }
    // A small file, held in the write buffer until the commit, and one larger than the buffer.
    for (const int length : {8, 64 * 1024}) {
        SCOPED_TRACE(length);
        domain.setValue("speechModelFolders", QString(length, 'f'));
        EXPECT_FALSE(domain.synchronize());
        EXPECT_EQ(bytesOf(file()), before) << "the user's choices were replaced";
        preferences.suite("com.apple.speech.recognition.AppleSpeechRecognition.prefs")
            ->setValue("VisibleSRLocaleIdentifiers", QString(length, 'v'));
        EXPECT_EQ(others().size(), 1u) << "a file was created empty";  // the filler
    }
    ASSERT_FALSE(failures.empty());
    EXPECT_TRUE(failures.front().value("reason").toString().contains(
        QString::fromStdString(file().string())));
    EXPECT_TRUE(resets.empty());
    EXPECT_EQ(domain.value("keyBoardWidth").toInt(), 588) << "kept for this run";
}

}  // namespace
