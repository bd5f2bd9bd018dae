// The steps of the program's start-up, with a look at the layout between them.
#include "headless_level.h"
#include "world/world_state.h"

#include "findings/diagnostics.h"
#include "platform/content_files.h"
#include "shell/app_state.h"
#include "shell/finding_lines.h"
#include "shell/input_state.h"
#include "shell/start_up.h"
#include "world/world_layout.h"

namespace {

// The context is the LevelFindings registered in LoadLevelHeadless; any severity other than Error
// counts as a warning.
void Collect(const Diagnostic& finding, void* context) {
    auto* findings = static_cast<LevelFindings*>(context);
    if (finding.severity == DiagnosticSeverity::Error)
        ++findings->errors;
    else
        ++findings->warnings;
    findings->lines.push_back(FindingLine(finding, "quarvelin-level"));
}

// Carries the census pointer to the callback handed to StartUp, which captures nothing.
LayoutCensus* gCensus = nullptr;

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
    gCensus = census;
    StartUp([] { TakeLayoutCensus(World().CurrentLayout, gCensus); });
    SetDiagnosticSink(nullptr, nullptr);
}
