#include "headless_level.h"

#include "shell/app_state.h"
#include "shell/input_state.h"

void LoadLevelHeadless(const std::string& contentDirectory, const std::string& contentName,
                       const std::string& level, LevelFindings* findings, LayoutCensus* census) {
    MainInput = InputState{};
    MainInput.mouseX = kMainWindowWidth / 2;
    MainInput.mouseY = kMainWindowHeight / 2;
    LevelToLoad load;
    load.contentDirectory = contentDirectory;
    load.contentName = contentName;
    load.level = level;
    *findings = LoadLevelFindings(load, census);
}
