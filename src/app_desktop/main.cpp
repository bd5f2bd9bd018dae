// The program's main: read the command line and any flight to replay before any window
// opens, start the desktop backend with nothing of it, hand it the program's resources and
// help document, point the content layer at the content tree, run WinMain, and write the
// recording when one was asked for.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "app/bundled_files.h"
#include "app/bundled_paths.h"
#include "app/command_line.h"
#include "app/flight_session.h"
#include "app/level_findings.h"
#include "app/resources/module_resources.h"
#include "app/screenshot.h"
#include "app/win_main.h"
#include "app/windowed_shell.h"
#include "findings/diagnostics.h"
#include "platform/content_files.h"
#include "platform/platform_setup.h"
#include "platform/resource_tables.h"
#include "shell/start_up.h"

namespace {

// The toolkit keeps these for the whole run. It gets the program's name alone, so that
// its own options (-reverse, -style and the like) cannot change the program.
int gToolkitArgc = 1;
char* gToolkitArgv[2] = {nullptr, nullptr};

} // namespace

int main(int argc, char** argv) {
    static const CommandLineResult parsed = ParseCommandLine(argc, argv);
    if (parsed.exitStatus.has_value())
        return *parsed.exitStatus;
    const CommandLine& options = parsed.options;
    if (const std::optional<int> refused = PrepareFlightSession(options))
        return *refused;

    gToolkitArgv[0] = argv[0];
    HINSTANCE instance = StartPlatform(gToolkitArgc, gToolkitArgv);
    if (instance == nullptr) {
        std::fprintf(stderr, "quarvelin: %s\n", NoDisplayMessage().c_str());
        return 1;
    }
    RegisterModuleResources(instance, QuarvelinModuleResources());

    const std::string base = ExecutableDirectory();
    SetContentDirectory(options.contentDirectory.empty()
                            ? FindBundledDirectory(base, kContentDirectoryCandidates)
                            : std::filesystem::absolute(options.contentDirectory).string());
    const std::string help = FindBundledDirectory(base, kHelpDirectoryCandidates);
    if (!help.empty())
        RegisterHelpDocument(QuarvelinHelpDocument(help.c_str()));

    SetStartLevel(FlightSessionLevel(options));
    // Findings name paths behind the content directory as it was typed, as check does.
    SetFindingsContentName(options.contentDirectory);
    ListenToLevelFindings(options.warnings);
    InstallWindowedShell();
    SetScreenshotWriter(SaveScreenshot);
    StartFlightSession();
    SetStartFullScreen(options.fullScreen);
    SetStartWorkbench(options.watch);
    char noCommandLine[] = "";
    return FinishFlightSession(WinMain(instance, nullptr, noCommandLine, SW_SHOWNORMAL));
}
