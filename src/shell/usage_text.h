// Words both command lines (the program's and the level-author tool's) share.
#pragma once

#include <string>

// The parser's account of a mistake as the middle of a sentence: its first letter in lower
// case (unless the word is all capitals) and no full stop.
std::string UsageMistake(const std::string& said);
