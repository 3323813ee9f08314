#pragma once

#include <string>

// A process's memory in kB, read from /proc.
struct ProcessMemory {
    // Its private pages, less the clean pages of the files it maps (its libraries' code, its
    // fonts): those count as unique or as shared by whether another process happens to map the
    // same pages, by some 20 MB for a Qt program, and the kernel can read them back at will.
    long unique = 0;
    // What it allocated itself.
    long anonymous = 0;
};

// `process` is a process id, or "self".
ProcessMemory processMemory(const std::string& process);
