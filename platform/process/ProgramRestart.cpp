#include "platform/process/ProgramRestart.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace platform {

void restartProgram(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv("/proc/self/exe", argv.data());
    std::cerr << "Corvane Accessibility cannot start again: " << std::strerror(errno) << "\n";
}

}  // namespace platform
