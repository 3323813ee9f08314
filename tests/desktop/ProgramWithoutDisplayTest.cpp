#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "tests/desktop/support/ChildProcess.h"
#include "tests/desktop/support/PrivateSession.h"
#include "tests/desktop/support/ScopedEnvironment.h"

// The program started where no X server can be reached: it says what is missing on one line and
// ends with status 1, without Qt's abort.
namespace {

using namespace std::chrono_literals;

// A display number that no server of this machine uses.
std::string displayWithoutServer() {
    for (int number = 6000;; ++number)
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)) &&
            !std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
            return ":" + std::to_string(number);
}

TEST(ProgramWithoutDisplayTest, SaysWhatIsMissingOnOneLineAndEndsWithStatusOne) {
    desktop::PrivateSession session;
    struct Case {
        const char* what;
        std::string display;  // empty: DISPLAY unset
        const char* said;
    };
    const Case cases[] = {
        {"no DISPLAY", "", "DISPLAY is not set"},
        {"no server", displayWithoutServer(), "cannot connect to the X display"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        desktop::ScopedEnvironment environment;
        environment.unset("QT_QPA_PLATFORM");
        if (c.display.empty())
            environment.unset("DISPLAY");
        else
            environment.set("DISPLAY", c.display);
        desktop::ChildProcess program({CORVANE_PROGRAM}, desktop::ChildProcess::Output::Pipe);
        const auto line = program.readLine(10s);
        EXPECT_NE(line.find(c.said), std::string::npos) << line;
        EXPECT_NE(line.find(c.display), std::string::npos) << line;
        EXPECT_EQ(program.readLine(2s), "") << "more than one line";
        EXPECT_EQ(program.wait(10s), 1);
    }
}

}  // namespace
