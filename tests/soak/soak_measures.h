// What the runs of many starts share: their count from the environment and the size of the
// process, read from the kernel's own count.
#pragma once

#include <cstdlib>
#include <fstream>

// The count in the variable, or 1,000 when it is unset or not a positive number.
inline int CountFromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    const int count = text != nullptr ? std::atoi(text) : 0;
    return count > 0 ? count : 1000;
}

inline long ResidentPages() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident;
}
