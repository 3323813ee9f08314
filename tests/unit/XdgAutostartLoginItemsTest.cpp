#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/login/XdgAutostartLoginItems.h"

namespace {

using platform::XdgAutostartLoginItems;

TEST(XdgAutostartExecTest, QuotedProgramReadsBackExactly) {
    const QString programs[] = {
        "/usr/bin/corvane-accessibility",
        "/opt/Corvane Accessibility/bin/corvane",
        "/home/a\"b/`c`/$HOME/100%/back\\slash/x",
        "/tmp/tab\there/new\nline",
        QString::fromUtf8("/home/j\xC3\xB8rgen/corvane"),
    };
    for (const auto& program : programs) {
        EXPECT_EQ(XdgAutostartLoginItems::programOfExec(XdgAutostartLoginItems::execValue(program)),
                  program)
            << program.toStdString();
    }
}

TEST(XdgAutostartExecTest, WritesTheDesktopEntryEscapes) {
    struct Case {
        QString program;
        QString exec;
    };
    const Case cases[] = {
        {"/opt/a b/c", "\"/opt/a b/c\""},
        // Inside quotes a backslash escapes ", `, $ and itself; the string escape then doubles
        // every backslash.
        {"/x/$y", "\"/x/\\\\$y\""},
        {"/x/\"y", "\"/x/\\\\\"y\""},
        {"/x\\y", "\"/x\\\\\\\\y\""},
        {"/x/100%", "\"/x/100%%\""},
        {"/x\ny", "\"/x\\ny\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XdgAutostartLoginItems::execValue(c.program), c.exec) << c.program.toStdString();
}

TEST(XdgAutostartExecTest, ReadsTheProgramOfCommandsWrittenByOthers) {
    struct Case {
        QString exec;
        std::optional<QString> program;
    };
    const Case cases[] = {
        {"/usr/bin/corvane --hidden %U", "/usr/bin/corvane"},
        {"  corvane", "corvane"},
        {"\"/opt/a b/corvane\" -x", "/opt/a b/corvane"},
        {"\"/opt/unterminated", std::nullopt},
        {"/bin/100%", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XdgAutostartLoginItems::programOfExec(c.exec), c.program) << c.exec.toStdString();
}

class XdgAutostartLoginItemsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        program = root.filePath("bin dir/corvane");
        QDir().mkpath(root.filePath("bin dir"));
        QFile executable(program);
        ASSERT_TRUE(executable.open(QIODevice::WriteOnly));
    }
    QDir autostart() const { return QDir(root.filePath("config/autostart")); }
    void writeEntry(const QString& name, const QString& body) {
        QDir().mkpath(autostart().path());
        QFile file(autostart().filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(body.toUtf8());
    }
    XdgAutostartLoginItems items() const { return XdgAutostartLoginItems(program, autostart()); }

    QTemporaryDir root;
    QString program;
};

TEST_F(XdgAutostartLoginItemsTest, AddWritesAnEntryThatStartsTheProgramAndRemoveTakesItAway) {
    auto loginItems = items();
    EXPECT_FALSE(loginItems.contains());
    ASSERT_TRUE(loginItems.add());
    EXPECT_TRUE(loginItems.contains());

    QFile entry(autostart().filePath("corvane-accessibility.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(text.contains("\nType=Application\n"));
    EXPECT_TRUE(text.contains("\nExec=\"" + program + "\"\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nTryExec=" + program + "\n")) << text.toStdString();

    ASSERT_TRUE(loginItems.add());
    ASSERT_TRUE(loginItems.remove());
    EXPECT_FALSE(loginItems.contains());
    EXPECT_FALSE(QFile::exists(entry.fileName()));
}

TEST_F(XdgAutostartLoginItemsTest, RemoveTakesEveryEntryOfTheProgramAndLeavesOthersAlone) {
    writeEntry("mine-by-hand.desktop",
               "[Desktop Entry]\nType=Application\nExec=\"" + program + "\" --flag\n");
    writeEntry("other.desktop", "[Desktop Entry]\nType=Application\nExec=/usr/bin/other\n");
    // Exec in another group does not start anything.
    writeEntry(
        "action.desktop",
        "[Desktop Entry]\nExec=/usr/bin/other\n[Desktop Action x]\nExec=\"" + program + "\"\n");
    auto loginItems = items();
    ASSERT_TRUE(loginItems.add());
    EXPECT_TRUE(loginItems.contains());

    ASSERT_TRUE(loginItems.remove());
    EXPECT_FALSE(loginItems.contains());
    EXPECT_EQ(autostart().entryList(QDir::Files), (QStringList{"action.desktop", "other.desktop"}));
}

TEST_F(XdgAutostartLoginItemsTest, EntriesTheSessionSkipsDoNotCount) {
    const QString exec = "Exec=\"" + program + "\"\n";
    writeEntry("hidden.desktop", "[Desktop Entry]\nHidden=true\n" + exec);
    writeEntry("disabled.desktop", "[Desktop Entry]\nX-GNOME-Autostart-enabled=false\n" + exec);
    EXPECT_FALSE(items().contains());
}

TEST_F(XdgAutostartLoginItemsTest, AnEntryThroughALinkToTheProgramCounts) {
    const QString link = root.filePath("link");
    ASSERT_TRUE(QFile::link(program, link));
    writeEntry("linked.desktop", "[Desktop Entry]\nExec=" + link + "\n");
    EXPECT_TRUE(items().contains());
}

TEST_F(XdgAutostartLoginItemsTest, AddFailsWhenTheFolderCannotBeMade) {
    QFile blocker(root.filePath("config"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    auto loginItems = items();
    EXPECT_FALSE(loginItems.add());
    EXPECT_FALSE(loginItems.contains());
}

}  // namespace
