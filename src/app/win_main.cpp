// Entry and message loop. The loop has no idle handler and no timer: the window is never
// validated, so WM_PAINT fills every gap in the queue and the ticks keep coming.
#include "app/win_main.h"

#include "app/app_state.h"
#include "app/frame_tick.h"
#include "app/level_findings.h"
#include "app/resources/resource_ids.h"
#include "app/start_up.h"
#include "app/window_proc.h"
#include "platform/platform_setup.h"

namespace {

bool gStartFullScreen = false;

} // namespace

void SetStartFullScreen(bool on) {
    gStartFullScreen = on;
}

ATOM RegisterMainClass(HINSTANCE instance) {
    WNDCLASSA windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, kTessaryResourceName);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(uintptr_t{COLOR_WINDOW + 1});
    windowClass.lpszMenuName = kTessaryResourceName;
    windowClass.lpszClassName = kMainClassName;
    return RegisterClassA(&windowClass);
}

int CreateMainWindow(HINSTANCE instance, int showState) {
    Application.instance = instance;
    HWND window = CreateWindowA(kMainClassName, kMainWindowTitle, WS_OVERLAPPEDWINDOW,
                                CW_USEDEFAULT, CW_USEDEFAULT, kMainWindowWidth, kMainWindowHeight,
                                nullptr, nullptr, instance, nullptr);
    if (window == nullptr)
        return 0;
    Application.mainWindow = window;
    Application.windowDc = GetDC(window);
    ShowWindow(window, showState);
    UpdateWindow(window);
    return 1;
}

void LoadMainAccelerators(HINSTANCE instance) {
    Application.accelerators = LoadAcceleratorsA(instance, kTessaryResourceName);
}

int RunMessageLoop() {
    MSG& message = Application.lastMessage;
    while (GetMessageA(&message, nullptr, 0, 0)) {
        if (!TranslateAcceleratorA(Application.mainWindow, Application.accelerators, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        ++Application.messagesTaken;
        RunFrameTicks();
        if (QuitRequested != 0)
            break;
    }
    return static_cast<int>(message.wParam);
}

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR, int showState) {
    if (previousInstance == nullptr && RegisterMainClass(instance) == 0)
        return 0;
    if (!CreateMainWindow(instance, showState))
        return 0;
    if (gStartFullScreen)
        SetFullScreen(Application.mainWindow, TRUE);
    LoadMainAccelerators(instance);
    StartUp();
    AnnounceLevelErrors();
    return RunMessageLoop();
}
