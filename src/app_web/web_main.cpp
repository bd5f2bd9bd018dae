// The engine in a web page. The page writes the level's content under /content and starts
// the module with "--level NAME" and, for a fixed run, "--ticks N" (with "--mouse-offset
// DX,DY" and "--left-button" for a fixed flight). A fixed run is the level-author tool's
// render: no host while the level loads (the greeting's wait returns at once), the mouse at
// rest in the centre or held at its offset, N frame ticks, and the picture left in the canvas.
// Otherwise the program runs as on the desktop (page_program.cpp): its window is the canvas,
// its greeting waits for a click, and its message loop runs the frame ticks, each presented
// on one of the display's frames, until the right button ends the run.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app_web/page_program.h"
#include "memory/memory.h"
#include "platform/content_files.h"
#include "platform_web/web_page.h"
#include "shell/app_state.h"
#include "shell/frame_tick.h"
#include "shell/headless_level.h"
#include "shell/start_level_check.h"
#include "shell/start_up.h"

namespace {

constexpr const char* kContentRoot = "/content";
constexpr long kMaxTicks = 1000000;

struct PageRequest {
    std::string level = kStartLevel;
    long ticks = -1; // a fixed run of this many ticks; -1: the interactive program
    int mouseDx = 0; // the cursor's offset from the centre, held for a fixed run
    int mouseDy = 0;
    bool leftButton = false;
};

// The page builds the arguments itself; a value it cannot read leaves the default.
PageRequest ReadArguments(int argc, char** argv) {
    PageRequest request;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--left-button") == 0) {
            request.leftButton = true;
            continue;
        }
        if (i + 1 == argc)
            break;
        if (std::strcmp(argv[i], "--mouse-offset") == 0) {
            ReadMouseOffset(argv[i + 1], &request.mouseDx, &request.mouseDy);
        } else if (std::strcmp(argv[i], "--level") == 0 && argv[i + 1][0] != 0) {
            request.level = argv[i + 1];
        } else if (std::strcmp(argv[i], "--ticks") == 0) {
            char* end = nullptr;
            errno = 0;
            const long ticks = std::strtol(argv[i + 1], &end, 10);
            if (errno == 0 && end != argv[i + 1] && *end == 0 && ticks >= 0 && ticks <= kMaxTicks)
                request.ticks = ticks;
        }
        ++i;
    }
    return request;
}

// The content directory is the page's own file system; the author knows it as the page's
// packed content.
std::string InPageTerms(std::string text) {
    const std::string directory = std::string(" (content directory \"") + kContentRoot + "\")";
    if (const size_t at = text.find(directory); at != std::string::npos)
        text.replace(at, directory.size(), " (not in the page's content.data)");
    return text;
}

// What ran out, beside the canvas, before the engine's controlled stop.
void ShowExhaustion(const char* message) {
    PageShowProblem(message);
}

} // namespace

int main(int argc, char** argv) {
    static const PageRequest request = ReadArguments(argc, argv);
    SetContentDirectory(kContentRoot);
    SetStartLevel(request.level.c_str());
    SetExhaustionNotice(ShowExhaustion);
    if (const StartLevelProblem problem = CheckStartLevel(); problem != StartLevelProblem::None) {
        PageShowProblem(InPageTerms(DescribeStartLevelProblem(problem)));
        return 0;
    }
    if (request.ticks < 0) {
        RunPageProgram();
        return 0;
    }
    LevelFindings findings;
    findings.onLine = PageAddFinding;
    LayoutCensus census;
    LoadLevelHeadless(kContentRoot, request.level, &findings, &census);
    PageLevelLoaded(findings.errors, findings.warnings);
    HoldMouse(request.mouseDx, request.mouseDy, request.leftButton);
    const double start = PageNow();
    for (long tick = 0; tick < request.ticks; ++tick)
        FrameTick();
    const double took = PageNow() - start;
    PresentToCanvas();
    PageTicksDone(static_cast<int>(request.ticks), took);
    return 0;
}
