#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/login/XdgAutostartLoginItems.h"

namespace {

// The session's entry starts the program that wrote it, wherever that runs from: the installed
// program from its prefix, the build's from the build tree.
TEST(LoginItemCommandTest, TheEntryStartsTheRunningProgram) {
    QTemporaryDir config;
    const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    platform::XdgAutostartLoginItems items;
    ASSERT_TRUE(items.add());
    wasSet ? qputenv("XDG_CONFIG_HOME", previous) : qunsetenv("XDG_CONFIG_HOME");

    QFile entry(config.filePath("autostart/corvane-accessibility.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
    QString exec;
    for (const auto& line : QString::fromUtf8(entry.readAll()).split('\n'))
        if (line.startsWith("Exec=")) exec = line.mid(5);
    const auto program = platform::XdgAutostartLoginItems::programOfExec(exec);
    ASSERT_TRUE(program.has_value()) << exec.toStdString();
    EXPECT_EQ(*program, QCoreApplication::applicationFilePath());
    EXPECT_TRUE(QFileInfo(*program).isExecutable()) << program->toStdString();
}

}  // namespace
