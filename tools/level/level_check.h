// quarvelin-level check: the level's findings as editor lines, then what it read and made.
#pragma once

#include <cstdio>
#include <string>

// 0 without errors, 1 with errors.
int RunCheck(const std::string& contentDirectory, const std::string& level, FILE* out);
