// A level loaded without a window, as the level-author tool runs it: the content directory
// mapped onto "C:", the findings collected as editor lines, the program's own start-up, and
// the mouse at rest in the window's centre with no button held.
#pragma once

#include <string>
#include <vector>

#include "shell/layout_census.h"

struct LevelFindings {
    std::vector<std::string> lines; // FILE:LINE: error|warning: message
    int errors = 0;
    int warnings = 0;
};

// Runs start-up for the level; findings go into *findings while it loads. The census is
// taken between the level's files and the level's beginning.
void LoadLevelHeadless(const std::string& contentDirectory, const std::string& level,
                       LevelFindings* findings, LayoutCensus* census);
