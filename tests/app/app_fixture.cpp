// The tests' main starts the platform offscreen, unless a display was asked for; every test
// runs in an engine context of its own, with the memory manager and math tables started.
#include "app_fixture.h"
#include "shell/screen_state.h"
#include "world/world_state.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/resources/module_resources.h"
#include "app/win_main.h"
#include "app/window_proc.h"
#include "app/windowed_shell.h"
#include "engine_per_test.h"
#include "geometry/math_tables.h"
#include "memory/memory.h"
#include "platform/global_memory.h"
#include "platform/platform_setup.h"
#include "platform/resource_tables.h"
#include "shell/app_state.h"
#include "shell/screen.h"
#include "world/world_layout.h"

HINSTANCE TestInstance = nullptr;

namespace {
bool MainClassRegistered = false;
}

void ShellTest::SetUp() {
    ResetPlatformState();
    RegisterModuleResources(TestInstance, QuarvelinModuleResources());
    Application = ApplicationState{};
    Application.instance = TestInstance;
    QuitRequested = 0;
    MainInput = InputState{};
    InitMemory();
    InitMathTables();
    camera = Camera{};
    World().MainCamera = &camera; // the layout has no grid: the camera starts at (16, 4, 4)
}

void ShellTest::TearDown() {
    ResetPlatformState();
}

HWND ShellTest::MakeMainWindow() {
    if (!MainClassRegistered)
        MainClassRegistered = RegisterMainClass(TestInstance) != 0;
    EXPECT_TRUE(MainClassRegistered);
    EXPECT_EQ(CreateMainWindow(TestInstance, SW_SHOWNORMAL), 1);
    return Application.mainWindow;
}

void ShellTest::ResizeClient(HWND window, int width, int height) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        RECT outer;
        RECT client;
        GetWindowRect(window, &outer);
        GetClientRect(window, &client);
        if (client.right == width && client.bottom == height)
            return;
        const int frameWidth = (outer.right - outer.left) - client.right;
        const int frameHeight = (outer.bottom - outer.top) - client.bottom;
        SetWindowPos(window, nullptr, 0, 0, width + frameWidth, height + frameHeight,
                     SWP_NOMOVE | SWP_NOZORDER);
    }
    RECT client;
    GetClientRect(window, &client);
    ASSERT_EQ(client.right, width);
    ASSERT_EQ(client.bottom, height);
}

bool PeekPending(HWND window, UINT message, MSG* out) {
    MSG found;
    const bool pending = PeekMessageA(&found, window, message, message, PM_NOREMOVE) != 0;
    if (out != nullptr)
        *out = found;
    return pending;
}

// Leak checking stays on for our code; only the desktop font library's cache, which it keeps
// to the end of the process, is let through.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Settings the tests write (the hold, recent directories) stay out of the user's own.
    const std::string config = "/tmp/quarvelin_test_config_" + std::to_string(getpid());
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    TestInstance = StartPlatform(argc, argv);
    SetFramePacing(false);
    InstallWindowedShell();
    ::testing::InitGoogleTest(&argc, argv);
    RunEachTestInAFreshEngine();
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    return result;
}
