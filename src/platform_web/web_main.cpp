// The engine in a web page. The page writes the level's content under /content and starts
// the module with "--level NAME" and, for a fixed run, "--ticks N" (with "--mouse-offset
// DX,DY" and "--left-button" for a fixed flight). A fixed run is the level-author tool's
// render: no host while the level loads (the greeting's wait returns at once), the mouse at
// rest in the centre or held at its offset, N frame ticks, and the picture left in the canvas.
// Otherwise the level loads on the canvas, its greeting waits for a click, and then one
// frame tick runs on each of the display's frames until the right button ends the run.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "memory/memory.h"
#include "platform/content_files.h"
#include "platform_web/web_host.h"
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

EM_BOOL OnAnimationFrame(double, void*) {
    if (QuitRequested != 0) {
        PageRunEnded();
        return EM_FALSE;
    }
    FrameTick();
    return EM_TRUE;
}

// The interactive program: the level loads on the canvas, its greeting waits for a click,
// and the frame ticks run until the run ends.
void RunProgram(const std::string& level) {
    LevelFindings findings;
    findings.onLine = PageAddFinding;
    LayoutCensus census;
    LoadLevelHeadless(kContentRoot, level, &findings, &census);
    ForgetButtonChanges();
    PageLevelLoaded(findings.errors, findings.warnings);
    if (QuitRequested != 0) {
        PageRunEnded();
        return;
    }
    emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
}

std::string& ProgramLevel() {
    static std::string level;
    return level;
}

} // namespace

// "Start again" once a run has ended: the engine is torn down and the level started afresh
// in the same module, as the desktop's reload does, with its content already in place.
extern "C" EMSCRIPTEN_KEEPALIVE void RestartProgram() {
    if (QuitRequested == 0 || ProgramLevel().empty())
        return;
    QuitRequested = 0;
    TearDownEngine();
    RunProgram(ProgramLevel());
}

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
        InstallWebHost();
        ProgramLevel() = request.level;
        RunProgram(request.level);
        return 0;
    }
    LevelFindings findings;
    findings.onLine = PageAddFinding;
    LayoutCensus census;
    LoadLevelHeadless(kContentRoot, request.level, &findings, &census);
    PageLevelLoaded(findings.errors, findings.warnings);
    HoldMouse(request.mouseDx, request.mouseDy, request.leftButton);
    const double start = emscripten_get_now();
    for (long tick = 0; tick < request.ticks; ++tick)
        FrameTick();
    const double took = emscripten_get_now() - start;
    PresentToCanvas();
    PageTicksDone(static_cast<int>(request.ticks), took);
    return 0;
}
