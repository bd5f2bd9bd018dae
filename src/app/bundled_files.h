// Finding the files the program is shipped with (its content tree and its help pages) from
// where its executable lies, so that the program runs alike from the build tree and from
// where it is installed.
#pragma once

#include <span>
#include <string>

// The directory holding the running executable, or "" when it cannot be told.
std::string ExecutableDirectory();
// The first candidate, taken relative to base, that is an existing directory; "" for none.
std::string FindBundledDirectory(const std::string& base, std::span<const char* const> candidates);
