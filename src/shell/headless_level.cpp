#include "shell/headless_level.h"

#include <cstdio>

#include "shell/app_state.h"
#include "shell/input_state.h"

bool ReadMouseOffset(const std::string& text, int* dx, int* dy) {
    constexpr int kReach = 16000;
    int x = 0;
    int y = 0;
    char end = 0;
    if (std::sscanf(text.c_str(), "%d,%d%c", &x, &y, &end) != 2)
        return false;
    if (x < -kReach || x > kReach || y < -kReach || y > kReach)
        return false;
    *dx = x;
    *dy = y;
    return true;
}

void HoldMouse(int dx, int dy, bool leftButton) {
    MainInput.mouseX = static_cast<int16_t>(kMainWindowWidth / 2 + dx);
    MainInput.mouseY = static_cast<int16_t>(kMainWindowHeight / 2 + dy);
    MainInput.leftButton = leftButton ? 1 : 0;
}

void LoadLevelHeadless(const std::string& contentDirectory, const std::string& contentName,
                       const std::string& level, LevelFindings* findings, LayoutCensus* census) {
    HoldMouse(0, 0, false);
    LevelToLoad load;
    load.contentDirectory = contentDirectory;
    load.contentName = contentName;
    load.level = level;
    LoadLevelFindingsInto(load, findings, census);
}

void LoadLevelHeadless(const std::string& contentDirectory, const std::string& level,
                       LevelFindings* findings, LayoutCensus* census) {
    LoadLevelHeadless(contentDirectory, "", level, findings, census);
}

void LoadLevelQuietly(const std::string& contentDirectory, const std::string& level) {
    LevelFindings findings;
    LayoutCensus census;
    LoadLevelHeadless(contentDirectory, level, &findings, &census);
}
