// The one source of a level's findings: the level loaded headless, as the program's start-up
// loads it, with every finding collected. The level-author tool's check, the program's
// --warnings and the program's findings window all show this list, so they show the same.
#pragma once

#include <string>

#include "shell/finding_lines.h"
#include "shell/layout_census.h"

struct LevelToLoad {
    std::string contentDirectory; // absolute, what "C:" maps to
    std::string contentName;      // the directory as the author named it, for the paths shown
    std::string level = "Level01";
};

// Runs start-up for the level without a window (a wait for a click ends at once) and returns
// what it found. The engine context is left bound, so that the caller may look at what the
// level made; TearDownEngine or the next start-up releases it. census, when given, receives
// the layout as it was between the level's files and its beginning.
LevelFindings LoadLevelFindings(const LevelToLoad& load, LayoutCensus* census = nullptr);
// The same into *findings, so that its onLine hears each finding while the level loads.
void LoadLevelFindingsInto(const LevelToLoad& load, LevelFindings* findings,
                           LayoutCensus* census = nullptr);
