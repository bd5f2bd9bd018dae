// The steps of the program's start-up, with a look at the layout between them.
#include "headless_level.h"

#include "app/app_state.h"
#include "app/finding_lines.h"
#include "app/input_state.h"
#include "app/start_up.h"
#include "deflang/statements.h"
#include "platform/content_files.h"
#include "resources/diagnostics.h"
#include "world/world_layout.h"

namespace {

void Collect(const Diagnostic& finding, void* context) {
    auto* findings = static_cast<LevelFindings*>(context);
    if (finding.severity == DiagnosticSeverity::Error)
        ++findings->errors;
    else
        ++findings->warnings;
    findings->lines.push_back(FindingLine(finding, "quarvelin-level"));
}

void TakeCensus(const WorldLayout* layout, LayoutCensus* census) {
    *census = LayoutCensus{};
    if (layout == nullptr || layout->cells == nullptr)
        return;
    census->sizeX = WorldSizeX(layout);
    census->sizeY = WorldSizeY(layout);
    census->sizeZ = WorldSizeZ(layout);
    for (int z = 0; z < census->sizeZ; ++z) {
        for (int y = 0; y < census->sizeY; ++y) {
            for (int x = 0; x < census->sizeX; ++x) {
                const uint8_t code = layout->cells[WorldCellIndex(layout, x, y, z)];
                if (code >= 128)
                    ++census->actorCells;
                else if (code != 0)
                    ++census->cubes;
                if (code == 1 && !census->hasStart) {
                    census->hasStart = true;
                    census->startX = x;
                    census->startY = y;
                    census->startZ = z;
                }
            }
        }
    }
}

} // namespace

void LoadLevelHeadless(const std::string& contentDirectory, const std::string& level,
                       LevelFindings* findings, LayoutCensus* census) {
    SetContentDirectory(contentDirectory);
    static std::string startLevel;
    startLevel = level;
    SetStartLevel(startLevel.c_str());
    MainInput = InputState{};
    MainInput.mouseX = kMainWindowWidth / 2;
    MainInput.mouseY = kMainWindowHeight / 2;

    ResetLoadTally();
    SetDiagnosticSink(Collect, findings);
    // StartUp, with the census taken before the level begins.
    InitEngine();
    RunDefinitionFile(StartLevel());
    TakeCensus(CurrentLayout, census);
    BeginLevel();
    SetDiagnosticSink(nullptr, nullptr);
}
