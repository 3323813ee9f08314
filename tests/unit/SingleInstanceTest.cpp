#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "platform/session/SingleInstance.h"
#include "tests/unit/ProcessEventsUntil.h"

namespace {

using std::chrono::milliseconds;

TEST(SingleInstanceTest, ALaterStartFindsTheFirstAndTellsIt) {
    QTemporaryDir folder;
    platform::SingleInstance first("corvane-accessibility", folder.path());
    ASSERT_TRUE(first.isFirst());
    int told = 0;
    first.anotherStarted = [&] { ++told; };
    {
        platform::SingleInstance second("corvane-accessibility", folder.path());
        EXPECT_FALSE(second.isFirst());
        EXPECT_TRUE(second.tellFirst(milliseconds(2000)));
    }
    EXPECT_TRUE(processEventsUntil([&] { return told == 1; }));
    platform::SingleInstance third("corvane-accessibility", folder.path());
    EXPECT_FALSE(third.isFirst()) << "the first still runs";
}

// A program that was killed leaves its lock and socket behind: the next start runs.
TEST(SingleInstanceTest, TheLockOfAProgramThatDiedIsTakenOver) {
    QTemporaryDir folder;
    // A process that has ended, so its number names no program.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    QFile lock(QDir(folder.path()).filePath("corvane-accessibility.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(child) + "\ncorvane-accessibility\n" +
               QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    QFile(QDir(folder.path()).filePath("corvane-accessibility.socket")).open(QIODevice::WriteOnly);

    platform::SingleInstance next("corvane-accessibility", folder.path());
    EXPECT_TRUE(next.isFirst());
    int told = 0;
    next.anotherStarted = [&] { ++told; };
    platform::SingleInstance later("corvane-accessibility", folder.path());
    EXPECT_FALSE(later.isFirst());
    EXPECT_TRUE(later.tellFirst(milliseconds(2000)));
    EXPECT_TRUE(processEventsUntil([&] { return told == 1; }));
}

TEST(SingleInstanceTest, AFolderWhereNoLockCanBeMadeLetsTheStartRun) {
    platform::SingleInstance start("corvane-accessibility", "/proc/no-such-folder");
    EXPECT_TRUE(start.isFirst());
}

}  // namespace
