#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "Screens/L102Language.h"
#include "Screens/L102Localizer.h"
#include "Screens/LocalizedString.h"
#include "platform/bundle/Bundle.h"
#include "tests/fakes/FakePlatform.h"

namespace {

class InterfaceLanguageTest : public fakes::PlatformTest {
  protected:
    platform::PreferenceDomain& defaults() { return fake.preferences.standard(); }
};

struct LanguageCase {
    const char* name;
    QVariant stored;
    const char* language;
    const char* folder;
    Qt::LayoutDirection direction;
};

TEST_F(InterfaceLanguageTest, StoredChoiceGivesLanguageFolderAndDirection) {
    const LanguageCase cases[] = {
        {"absent", QVariant(), "en", "en", Qt::LeftToRight},
        {"empty list", QStringList{}, "en", "en", Qt::LeftToRight},
        {"french", QStringList{"fr", "en"}, "fr", "fr", Qt::LeftToRight},
        {"region without its own folder", QStringList{"pt-BR"}, "pt", "pt", Qt::LeftToRight},
        {"hebrew with region", QStringList{"he-IL"}, "he", "he", Qt::RightToLeft},
        {"too short", QStringList{"d"}, "en", "en", Qt::LeftToRight},
        {"not an interface language", QStringList{"de-DE"}, "en", "en", Qt::LeftToRight},
        {"a path", QStringList{"../../etc/passwd"}, "en", "en", Qt::LeftToRight},
        {"the fallback folder's name", QStringList{"Base"}, "en", "Base", Qt::LeftToRight},
    };
    for (const auto& c : cases) {
        if (c.stored.isValid())
            defaults().setValue("AppleLanguages", c.stored);
        else
            defaults().remove("AppleLanguages");
        EXPECT_EQ(L102Language::currentLanguage(), c.language) << c.name;
        EXPECT_EQ(L102Localizer::localizationFolder(), c.folder) << c.name;
        EXPECT_EQ(L102Localizer::userInterfaceLayoutDirection(), c.direction) << c.name;
    }
}

TEST_F(InterfaceLanguageTest, SingleStringIsRemovedAndReadsAsEnglish) {
    defaults().setValue("AppleLanguages", QString("fr"));
    EXPECT_EQ(L102Language::currentLanguage(), "en");
    EXPECT_FALSE(defaults().value("AppleLanguages").isValid());
}

TEST_F(InterfaceLanguageTest, SettingKeepsThePreviousLanguageSecond) {
    L102Language::setLanguage("da");
    L102Language::setLanguage("it");
    EXPECT_EQ(defaults().value("AppleLanguages").toStringList(), (QStringList{"it", "da"}));
    EXPECT_GE(
        fake.preferences.domainNamed(platform::MemoryPreferences::standardName).synchronizeCount(),
        2);
}

TEST_F(InterfaceLanguageTest, LookupsFollowTheChosenLanguageOnceInstalled) {
    L102Localizer::exchangeLocalizationMethods();
    L102Language::setLanguage("fr");
    EXPECT_EQ(localizedString("Keyboard"), "Clavier");
    L102Language::setLanguage("he");
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_NE(localizedString("Keyboard"), "Keyboard");
    EXPECT_EQ(localizedString("no such text"), "no such text");
    L102Language::setLanguage("en");
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(localizedString("      Red"), "      Red");
}

// Every text the program shows is in every language's table, window titles included; the
// language tables other than English translate the titles.
TEST_F(InterfaceLanguageTest, EveryTableHoldsEveryText) {
    auto& bundle = platform::Bundle::main();
    QFile base(bundle.rootPath() + "/lang/Base.lproj/Localizable.json");
    ASSERT_TRUE(base.open(QIODevice::ReadOnly));
    const QStringList keys = QJsonDocument::fromJson(base.readAll()).object().keys();
    ASSERT_FALSE(keys.isEmpty());
    const QString missing = QStringLiteral("\x01missing");
    for (const QString& language : bundle.localizations()) {
        SCOPED_TRACE(language.toStdString());
        for (const QString& key : keys) {
            EXPECT_NE(bundle.localizedString(key, missing, "Localizable", language), missing)
                << key.toStdString();
        }
        if (language == "en" || language == "Base") continue;
        for (const char* title : {"Setting", "RotatingView", "Cancel"}) {
            EXPECT_NE(bundle.localizedString(title, {}, "Localizable", language), title) << title;
        }
    }
}

// The texts a source file passes to localizedString as literals: one literal, adjacent literals
// joined, or either side of a choice between two.
QStringList literalLookups(const QString& source) {
    static const QString literals = R"re(((?:"(?:[^"\\]|\\.)*"\s*)+))re";
    static const QRegularExpression call(
        R"re(localizedString(?:ByLanguageTag)?\(\s*(?:[\w>.-]+\s*\?\s*)?)re" + literals +
        R"re((?:\s*:\s*)re" + literals + R"re()?\s*[,)])re");
    static const QRegularExpression literal(R"re("((?:[^"\\]|\\.)*)")re");
    const auto join = [](const QString& run) {
        QString text;
        for (const auto& part : literal.globalMatch(run))
            text += part.captured(1)
                        .replace(R"re(\n)re", "\n")
                        .replace(R"re(\")re", "\"")
                        .replace(R"re(\\)re", "\\");
        return text;
    };
    QStringList keys;
    for (const auto& match : call.globalMatch(source)) {
        keys << join(match.captured(1));
        if (match.hasCaptured(2)) keys << join(match.captured(2));
    }
    return keys;
}

TEST(LookupLiteralsTest, FindsEveryFormTheSourcesUse) {
    const QString source = R"src(localizedString("Reset"); a(localizedString("Your settings "
        "in %1.").arg(x)); localizedString(on ? "Added \"it\"" : "Removed\n");
        Bundle::main().localizedString("Help") + localizedStringByLanguageTag(pauseTip);)src";
    EXPECT_EQ(literalLookups(source),
              (QStringList{"Reset", "Your settings in %1.", "Added \"it\"", "Removed\n", "Help"}));
}

// A text added to the program without a table entry would show in English in every language.
TEST(LookupLiteralsTest, EveryLiteralTheProgramLooksUpIsInTheBaseTable) {
    const QDir sourceRoot(QStringLiteral(CORVANE_RESOURCE_DIR "/.."));
    QFile base(sourceRoot.filePath("resources/lang/Base.lproj/Localizable.json"));
    ASSERT_TRUE(base.open(QIODevice::ReadOnly));
    const QJsonObject table = QJsonDocument::fromJson(base.readAll()).object();
    int scanned = 0;
    for (const char* folder : {"Applications", "Screens", "platform", "model", "Custom Views"}) {
        QDirIterator files(sourceRoot.filePath(folder), {"*.cpp", "*.h"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            for (const QString& key : literalLookups(QString::fromUtf8(file.readAll()))) {
                ++scanned;
                EXPECT_TRUE(table.contains(key))
                    << sourceRoot.relativeFilePath(file.fileName()).toStdString() << ": "
                    << key.toStdString();
            }
        }
    }
    EXPECT_GT(scanned, 0);
}

}  // namespace
