// The steps of the program's start-up, with a look at the layout between them.
#include "shell/headless_level.h"
#include "world/world_state.h"

#include <cstdio>

#include "findings/diagnostics.h"
#include "platform/content_files.h"
#include "shell/app_state.h"
#include "shell/finding_lines.h"
#include "shell/input_state.h"
#include "shell/start_up.h"
#include "world/world_layout.h"

namespace {

void Collect(const Diagnostic& finding, void* context) {
    auto* findings = static_cast<LevelFindings*>(context);
    if (finding.severity == DiagnosticSeverity::Error)
        ++findings->errors;
    else
        ++findings->warnings;
    findings->lines.push_back(FindingLine(finding, "quarvelin-level"));
    if (findings->onLine != nullptr)
        findings->onLine(findings->lines.back());
}

LayoutCensus* gCensus = nullptr;

} // namespace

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

void LoadLevelHeadless(const std::string& contentDirectory, const std::string& level,
                       LevelFindings* findings, LayoutCensus* census) {
    SetContentDirectory(contentDirectory);
    static std::string startLevel;
    startLevel = level;
    SetStartLevel(startLevel.c_str());
    HoldMouse(0, 0, false);

    ResetLoadTally();
    SetDiagnosticSink(Collect, findings);
    gCensus = census;
    StartUp([] { TakeLayoutCensus(World().CurrentLayout, gCensus); });
    SetDiagnosticSink(nullptr, nullptr);
}

void LoadLevelQuietly(const std::string& contentDirectory, const std::string& level) {
    LevelFindings findings;
    LayoutCensus census;
    LoadLevelHeadless(contentDirectory, level, &findings, &census);
}
