// A level loaded without a window of the program's own, as the level-author tool and the web
// page run it: the content directory mapped onto "C:", the findings collected as editor
// lines, the program's own start-up, and the mouse at rest in the window's centre with no
// button held. Presentation and the wait for a click are the shell host's, if one is set.
#pragma once

#include <string>
#include <vector>

#include "shell/layout_census.h"

struct LevelFindings {
    std::vector<std::string> lines; // FILE:LINE: error|warning: message
    int errors = 0;
    int warnings = 0;
    // Hears each line as it is found: a level's greeting may wait for a click long before
    // loading ends.
    void (*onLine)(const std::string& line) = nullptr;
};

// "DX,DY": the cursor's offset from the client area's centre, two whole numbers within the
// reach of a 16-bit cursor position (-16,000 to 16,000); false leaves dx and dy as they were.
bool ReadMouseOffset(const std::string& text, int* dx, int* dy);
// Holds the cursor at that offset from the centre of the window's client area at creation,
// the left button down or up, for the ticks to come.
void HoldMouse(int dx, int dy, bool leftButton);

// Runs start-up for the level; findings go into *findings while it loads. The census is
// taken between the level's files and the level's beginning.
void LoadLevelHeadless(const std::string& contentDirectory, const std::string& level,
                       LevelFindings* findings, LayoutCensus* census);
// The same with the findings and the census thrown away, for render and bench.
void LoadLevelQuietly(const std::string& contentDirectory, const std::string& level);
