// A level loaded without a window, as the level-author tool runs it: the shared findings
// source, with the mouse at rest in the window's centre and no button held for the ticks
// that follow.
#pragma once

#include <string>

#include "shell/findings_list.h"

// Runs start-up for the level; findings go into *findings while it loads, paths in them
// behind contentName (the directory as the author typed it). The census is taken between
// the level's files and the level's beginning.
void LoadLevelHeadless(const std::string& contentDirectory, const std::string& contentName,
                       const std::string& level, LevelFindings* findings, LayoutCensus* census);
