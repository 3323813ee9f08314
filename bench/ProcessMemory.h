#pragma once

#include <string>

// A process's memory in kB, read from /proc.
struct ProcessMemory {
    // Its private pages, and of the files it maps (its libraries, its fonts) only the pages it
    // wrote to. The files' own pages count as unique or as shared by whether another process
    // happens to map them, by some 20 MB for a Qt program; and a library built minutes ago
    // counts as dirty until the kernel writes it out, by some 2 MB.
    long unique = 0;
    // What it allocated itself.
    long anonymous = 0;
};

// `process` is a process id, or "self".
ProcessMemory processMemory(const std::string& process);
