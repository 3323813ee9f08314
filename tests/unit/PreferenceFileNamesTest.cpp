#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

#include "platform/preferences/JsonFilePreferences.h"
#include "platform/preferences/Preferences.h"

namespace {

struct NamedDomain {
    const char* domain;
    const char* file;
    const char* formerFile;
};

// The domains the program writes, each in a file named for what it holds.
const NamedDomain namedDomains[] = {
    {"Apple Global Domain", "global.json", "Apple Global Domain.json"},
    {"com.apple.HIToolbox.plist", "keyboard.json", "com.apple.HIToolbox.plist.json"},
    {"com.apple.speech.recognition.AppleSpeechRecognition.prefs", "speech-recognition.json",
     "com.apple.speech.recognition.AppleSpeechRecognition.prefs.json"},
    {"com.apple.assistant", "speech-assistant.json", "com.apple.assistant.json"},
    {"com.apple.VoiceOver4/default.plist", "screen-reader.json",
     "com.apple.VoiceOver4_default.plist.json"},
    {"corvane-accessibility", "corvane-accessibility.json", "corvane-accessibility.json"},
    {"a/b", "a_b.json", "a_b.json"},
};

class PreferenceFileNamesTest : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return QDir(folder.path()).filePath(name); }
    QTemporaryDir folder;
};

TEST_F(PreferenceFileNamesTest, EachDomainIsWrittenToTheFileOfWhatItHolds) {
    for (const auto& named : namedDomains) {
        SCOPED_TRACE(named.domain);
        {
            platform::JsonFilePreferences preferences{QDir(folder.path())};
            auto* domain = preferences.suite(named.domain);
            ASSERT_NE(domain, nullptr);
            domain->setValue("written", named.domain);
            EXPECT_TRUE(domain->synchronize());
        }
        EXPECT_TRUE(QFile::exists(path(named.file)));
        platform::JsonFilePreferences again{QDir(folder.path())};
        EXPECT_EQ(again.suite(named.domain)->value("written").toString(), named.domain);
    }
    // Only the new names.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), std::size(namedDomains));
}

// A file of an earlier version is taken over once under its new name; where both exist, the
// new one is read and the old one left as it is.
TEST_F(PreferenceFileNamesTest, AFileOfTheFormerNameIsReadOnceUnderTheNewName) {
    for (const auto& named : namedDomains) {
        if (QString(named.file) == named.formerFile) continue;
        SCOPED_TRACE(named.domain);
        std::ofstream(path(named.formerFile).toStdString()) << R"({"kept": "former"})";
        {
            platform::JsonFilePreferences preferences{QDir(folder.path())};
            EXPECT_EQ(preferences.suite(named.domain)->value("kept").toString(), "former");
        }
        EXPECT_FALSE(QFile::exists(path(named.formerFile)));
        ASSERT_TRUE(QFile::exists(path(named.file)));

        std::ofstream(path(named.formerFile).toStdString()) << R"({"kept": "stale"})";
        platform::JsonFilePreferences again{QDir(folder.path())};
        EXPECT_EQ(again.suite(named.domain)->value("kept").toString(), "former");
        EXPECT_TRUE(QFile::exists(path(named.formerFile)));
    }
}

}  // namespace
