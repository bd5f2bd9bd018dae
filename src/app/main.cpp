// The program's main: start the desktop backend, hand it the program's resources and help
// document, point the content layer at the bundled content tree, and run WinMain.
#include <string>

#include "app/bundled_files.h"
#include "app/bundled_paths.h"
#include "app/resources/module_resources.h"
#include "app/win_main.h"
#include "app/windowed_shell.h"
#include "platform/content_files.h"
#include "platform/platform_setup.h"
#include "platform/resource_tables.h"

int main(int argc, char** argv) {
    HINSTANCE instance = StartPlatform(argc, argv);
    RegisterModuleResources(instance, QuarvelinModuleResources());

    const std::string base = ExecutableDirectory();
    SetContentDirectory(FindBundledDirectory(base, kContentDirectoryCandidates));
    const std::string help = FindBundledDirectory(base, kHelpDirectoryCandidates);
    if (!help.empty())
        RegisterHelpDocument(QuarvelinHelpDocument(help.c_str()));

    InstallWindowedShell();
    char noCommandLine[] = "";
    return WinMain(instance, nullptr, noCommandLine, SW_SHOWNORMAL);
}
