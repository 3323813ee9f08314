#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include "platform/workspace/DesktopWorkspace.h"
#include "tests/fakes/FakeProcessLauncher.h"

namespace {

using Outcome = platform::ProcessLauncher::Outcome;

struct OpenerCase {
    const char* name;
    Outcome outcome;
    bool opened;
};

// The opener gets the address as its one argument; whether the page opened is what the opener
// says when it ends, a missing opener included.
TEST(DesktopWorkspaceTest, TheOutcomeIsTheOpenersExit) {
    const OpenerCase cases[] = {
        {"a browser opened it", Outcome::Succeeded, true},
        {"no browser (xdg-open exits 3)", Outcome::Failed, false},
        {"no xdg-open", Outcome::NotStarted, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::FakeProcessLauncher launcher;
        platform::DesktopWorkspace workspace{launcher};
        std::optional<bool> opened;
        const QUrl address("https://corvane-accessibility.example/guide/?a=1&b=2");
        ASSERT_TRUE(workspace.openURL(address, [&opened](bool result) { opened = result; }));
        ASSERT_EQ(launcher.runs.size(), 1u);
        EXPECT_EQ(launcher.runs[0].program, "xdg-open");
        EXPECT_EQ(launcher.runs[0].arguments, QStringList{address.toString(QUrl::FullyEncoded)});
        EXPECT_FALSE(opened.has_value());
        launcher.finish(0, c.outcome);
        EXPECT_EQ(opened, c.opened);
    }
}

// Web addresses and pages on this machine, such as the program's help; never another file.
TEST(DesktopWorkspaceTest, OnlyWebAddressesAndLocalPagesReachTheOpener) {
    QTemporaryDir folder;
    for (const char* name : {"page.html", "script.sh"})
        QFile(folder.filePath(name)).open(QIODevice::WriteOnly);
    QDir(folder.path()).mkdir("folder.html");
    fakes::FakeProcessLauncher launcher;
    platform::DesktopWorkspace workspace{launcher};
    const QUrl page = QUrl::fromLocalFile(folder.filePath("page.html"));
    EXPECT_TRUE(workspace.openURL(page, {}));
    ASSERT_EQ(launcher.runs.size(), 1u);
    EXPECT_EQ(launcher.runs[0].arguments, QStringList{page.toString(QUrl::FullyEncoded)});
    const QUrl refused[] = {QUrl("file:///etc/passwd"),
                            QUrl("http://example.org"),
                            QUrl("-x"),
                            QUrl(),
                            QUrl::fromLocalFile(folder.filePath("script.sh")),
                            QUrl::fromLocalFile(folder.filePath("missing.html")),
                            QUrl::fromLocalFile(folder.filePath("folder.html"))};
    for (const QUrl& address : refused) {
        SCOPED_TRACE(address.toString().toStdString());
        EXPECT_FALSE(workspace.openURL(address, [](bool) { FAIL(); }));
    }
    EXPECT_EQ(launcher.runs.size(), 1u);
}

}  // namespace
