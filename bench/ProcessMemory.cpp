#include "bench/ProcessMemory.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace {

long kilobytes(const std::string& line) {
    return std::stol(line.substr(line.find(':') + 1));
}

// A mapping's first line: "start-end perms offset dev inode [path]".
bool isMappingLine(const std::string& line) {
    const auto dash = line.find('-');
    return dash != std::string::npos && dash > 0 && std::isxdigit((unsigned char)line[0]) &&
           line.find(' ') > dash;
}

// Shared memory shows as a file too, but holds what the process wrote into it.
bool mapsFile(const std::string& line) {
    std::istringstream fields(line);
    std::string range, perms, offset, device, inode, path;
    fields >> range >> perms >> offset >> device >> inode >> path;
    return path.rfind('/', 0) == 0 && path.rfind("/memfd:", 0) != 0 &&
           path.rfind("/SYSV", 0) != 0 && path.rfind("/dev/shm/", 0) != 0;
}

}  // namespace

ProcessMemory processMemory(const std::string& process) {
    std::ifstream smaps("/proc/" + process + "/smaps");
    ProcessMemory memory;
    bool file = false;
    for (std::string line; std::getline(smaps, line);) {
        if (isMappingLine(line)) {
            file = mapsFile(line);
        } else if (!file &&
                   (line.rfind("Private_Dirty:", 0) == 0 || line.rfind("Private_Clean:", 0) == 0)) {
            memory.unique += kilobytes(line);
        } else if (line.rfind("Anonymous:", 0) == 0) {
            memory.anonymous += kilobytes(line);
            if (file) memory.unique += kilobytes(line);
        }
    }
    return memory;
}
