#pragma once

#include <string>
#include <vector>

namespace platform {

// Replaces this process with a new run of the same executable and arguments, in the same
// process, so whoever started the program still holds it. Returns only when that fails.
void restartProgram(const std::vector<std::string>& arguments);

}  // namespace platform
