// quarvelin-level check: the level's findings as editor lines (or JSON), then what it read
// and made, with a legend of the codes its layout uses.
#pragma once

#include <cstdio>
#include <string>

struct CheckRequest {
    std::string contentDirectory; // absolute
    std::string contentName;      // as typed, for the paths shown
    std::string level = "Level01";
    bool json = false;   // the findings as one JSON array, and nothing else
    bool strict = false; // warnings fail the check too
};

// 0 without errors (and, when strict, without warnings); 1 otherwise.
int RunCheck(const CheckRequest& request, FILE* out);
