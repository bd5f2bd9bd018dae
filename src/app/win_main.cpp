// Entry and message loop. The loop has no idle handler and no timer: the window is never
// validated, so WM_PAINT fills every gap in the queue and the ticks keep coming.
#include "app/win_main.h"

#include "app/authoring.h"
#include "app/flight_session.h"
#include "app/level_findings.h"
#include "app/resources/resource_ids.h"
#include "app/window_proc.h"
#include "memory/memory.h"
#include "platform/platform_setup.h"
#include "shell/app_state.h"
#include "shell/frame_tick.h"
#include "shell/layout_census.h"
#include "shell/start_level_check.h"
#include "shell/start_up.h"

#include <cstdio>
#include <string>

namespace {

bool gStartFullScreen = false;
void (*gLevelStarted)() = nullptr;
bool gWorkbench = false;
AuthoringOptions gAuthoring;

// What stops the program is shown as well as written, since the window vanishes with it.
void ShowStop(const char* text) {
    if (Application.mainWindow != nullptr)
        MessageBoxA(Application.mainWindow, text, "Quarvelin", MB_OK | MB_ICONHAND);
}

// Grows the window by what its frame and menu bar take from the client area, so that the
// client area is exactly the size asked for and the picture a clean double in both
// directions. The menu bar may settle at its final height only once shown, so this runs
// again then.
void FitClientArea(HWND window, int width, int height) {
    RECT outer;
    RECT client;
    if (!GetWindowRect(window, &outer) || !GetClientRect(window, &client))
        return;
    const int missingWidth = width - (client.right - client.left);
    const int missingHeight = height - (client.bottom - client.top);
    if (missingWidth != 0 || missingHeight != 0)
        SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + missingWidth,
                     outer.bottom - outer.top + missingHeight, SWP_NOMOVE | SWP_NOZORDER);
}

} // namespace

void SetStartFullScreen(bool on) {
    gStartFullScreen = on;
}

void SetLevelStartedNotice(void (*notice)()) {
    gLevelStarted = notice;
}

void SetStartWorkbench(bool watch) {
    gWorkbench = true;
    gAuthoring.watch = watch;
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
    FitClientArea(window, kMainWindowWidth, kMainWindowHeight);
    ShowWindow(window, showState);
    FitClientArea(window, kMainWindowWidth, kMainWindowHeight);
    UpdateWindow(window);
    return 1;
}

void LoadMainAccelerators(HINSTANCE instance) {
    Application.accelerators = LoadAcceleratorsA(instance, kTessaryResourceName);
}

namespace {

void HandleMessage(MSG& message) {
    if (!TranslateAcceleratorA(Application.mainWindow, Application.accelerators, &message)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// The keys that put the camera back. Keys with Alt (WM_SYSKEYDOWN to WM_SYSCHAR) are menu
// keys: Alt+? opens the About box, whose modal loop must run from the loop itself, not
// from inside a run of keys (there it missed the Escape that should close it).
bool IsKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR;
}

// Every key press puts the camera back alike, so a run of queued key messages is handled as
// one, with one set of ticks after its last: a burst never waits behind paced frames.
void HandleQueuedKeys(MSG& message) {
    MSG next;
    while (IsKeyMessage(message.message) && QuitRequested == 0 &&
           PeekMessageA(&next, nullptr, 0, 0, PM_NOREMOVE) && IsKeyMessage(next.message) &&
           PeekMessageA(&message, nullptr, next.message, next.message, PM_REMOVE))
        HandleMessage(message);
}

// A right button press ends the program ahead of whatever is queued before it. A pending
// quit passes every filter, so it is looked at and left for the loop.
void HandleQueuedRightPress() {
    MSG press;
    if (QuitRequested == 0 &&
        PeekMessageA(&press, nullptr, WM_RBUTTONDOWN, WM_RBUTTONDOWN, PM_NOREMOVE) &&
        press.message == WM_RBUTTONDOWN &&
        PeekMessageA(&press, nullptr, WM_RBUTTONDOWN, WM_RBUTTONDOWN, PM_REMOVE))
        HandleMessage(press);
}

} // namespace

int RunMessageLoop(TickFunction tick) {
    MSG& message = Application.lastMessage;
    // A quit while the level loaded ends the program before its first frame. The press posted
    // a quit of 0; its own wParam (MK_RBUTTON) is no exit code.
    while (QuitRequested == 0 && GetMessageA(&message, nullptr, 0, 0)) {
        HandleMessage(message);
        HandleQueuedKeys(message);
        HandleQueuedRightPress();
        if (QuitRequested != 0)
            return 0;
        RunFrameTicks(tick);
    }
    return QuitRequested != 0 ? 0 : static_cast<int>(message.wParam);
}

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR, int showState) {
    if (previousInstance == nullptr && RegisterMainClass(instance) == 0)
        return 0;
    if (!CreateMainWindow(instance, showState))
        return 0;
    if (gWorkbench)
        RestoreWindow(Application.mainWindow);
    if (gStartFullScreen)
        SetFullScreen(Application.mainWindow, TRUE);
    LoadMainAccelerators(instance);
    SetExhaustionNotice(ShowStop);
    if (const StartLevelProblem problem = CheckStartLevel(); problem != StartLevelProblem::None) {
        const std::string text = DescribeStartLevelProblem(problem);
        std::fprintf(stderr, "quarvelin: %s\n", text.c_str());
        ShowStop(text.c_str());
        return 1;
    }
    StartUp(ReportLayoutFindings);
    AnnounceLevelErrors();
    if (gWorkbench)
        StartAuthoring(Application.mainWindow, gAuthoring);
    if (gLevelStarted != nullptr)
        gLevelStarted();
    return RunMessageLoop(FlightSessionTick);
}
