#include "windowed_program.h"

#include <cstdlib>

#include "app/resources/module_resources.h"
#include "app/win_main.h"
#include "app/windowed_shell.h"
#include "platform/content_files.h"
#include "platform/platform_setup.h"
#include "platform/resource_tables.h"
#include "shell/app_state.h"

HINSTANCE StartOffscreenPlatform(char** argv, const std::string& contentDirectory) {
    // The final 0 keeps a platform that the environment already names.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A count of 1 hides the child's own arguments from the toolkit.
    static int toolkitArgc = 1;
    HINSTANCE instance = StartPlatform(toolkitArgc, argv);
    SetFramePacing(false);
    RegisterModuleResources(instance, QuarvelinModuleResources());
    SetContentDirectory(contentDirectory);
    InstallWindowedShell();
    return instance;
}

bool OpenMainWindow(HINSTANCE instance) {
    if (RegisterMainClass(instance) == 0 || !CreateMainWindow(instance, SW_SHOWNORMAL))
        return false;
    LoadMainAccelerators(instance);
    PostMessageA(Application.mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    PostMessageA(Application.mainWindow, WM_LBUTTONUP, 0, 0);
    return true;
}
