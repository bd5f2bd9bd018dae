#include "shell/findings_list.h"

#include "platform/content_files.h"
#include "shell/start_up.h"

namespace {

LayoutCensus* gCensus = nullptr;

void KeepCensus() {
    if (gCensus != nullptr)
        *gCensus = TakeLayoutCensus();
    ReportLayoutFindings(gCensus != nullptr ? *gCensus : TakeLayoutCensus());
}

} // namespace

LevelFindings LoadLevelFindings(const LevelToLoad& load, LayoutCensus* census) {
    LevelFindings findings;
    LoadLevelFindingsInto(load, &findings, census);
    return findings;
}

void LoadLevelFindingsInto(const LevelToLoad& load, LevelFindings* findings, LayoutCensus* census) {
    SetContentDirectory(load.contentDirectory);
    SetFindingsContentName(load.contentName);
    // The start level's name must live for the whole run.
    static std::string startLevel;
    startLevel = load.level;
    SetStartLevel(startLevel.c_str());
    CollectFindings(findings);
    gCensus = census;
    StartUp(KeepCensus);
    gCensus = nullptr;
    CollectFindings(nullptr);
}
