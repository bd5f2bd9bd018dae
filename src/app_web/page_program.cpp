// The page's program is the desktop's: its resources, the windowed shell as the shell's host,
// the findings window (the page's panel) and WinMain. Only its picture writer and its end
// belong to the page.
#include "app_web/page_program.h"

#include "app/authoring.h"
#include "app/level_findings.h"
#include "app/resources/module_resources.h"
#include "app/screenshot.h"
#include "app/win_main.h"
#include "app/windowed_shell.h"
#include "platform/platform_setup.h"
#include "platform/resource_tables.h"
#include "platform_web/web_page.h"
#include "shell/app_state.h"
#include "shell/start_up.h"

namespace {

// The page writes its help pages there; they lie in help/ beside the page as well.
constexpr const char* kHelpDirectory = "/help";

HINSTANCE gInstance = nullptr;
bool gRunning = false;

void SayStarted() {
    PageLevelLoaded(LevelErrorCount(), LevelWarningCount());
}

// The program's end, as its process would end on the desktop: the window goes, and what its
// end left queued (the quit its WM_DESTROY posts), so that the canvas's events find no window
// to queue for until the program runs again. The picture stays on the canvas.
void EndRun() {
    if (IsWindow(Application.mainWindow))
        DestroyWindow(Application.mainWindow);
    MSG left;
    while (PeekMessageA(&left, nullptr, 0, 0, PM_REMOVE)) {
    }
}

void RunOnce(HINSTANCE previous) {
    gRunning = true;
    ListenToLevelFindings(false);
    char noCommandLine[] = "";
    WinMain(gInstance, previous, noCommandLine, SW_SHOWNORMAL);
    EndRun();
    gRunning = false;
    PageRunEnded();
}

// The engine of the run that ended goes; the class registered stays.
void StartAgain() {
    if (gRunning)
        return;
    TearDownEngine();
    QuitRequested = 0;
    RunOnce(gInstance);
}

} // namespace

void RunPageProgram() {
    int argc = 0;
    gInstance = StartPlatform(argc, nullptr);
    RegisterModuleResources(gInstance, QuarvelinModuleResources());
    RegisterHelpDocument(QuarvelinHelpDocument(kHelpDirectory));
    // The panel lists each finding as it is made, since a greeting may wait for a click
    // before the load ends.
    SetFindingHeardHook(PublishLevelFindings);
    SetLevelStartedNotice(SayStarted);
    SetScreenshotWriter(SaveCanvasPicture);
    InstallWindowedShell();
    SetStartWorkbench(false);
    SetPageRestart(StartAgain);
    RunOnce(nullptr);
}
