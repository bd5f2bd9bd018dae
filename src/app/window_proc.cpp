// What the main window does with each message: mouse state, the quit on a right button
// press, the camera's return to its start on any key but F11 (full screen), F12 (a
// screenshot) and Escape (out of full screen) unless a replay flies it, and the menu
// commands. The author's keys (F3, F5, Shift+F5, Ctrl+Q) are accelerators and never arrive
// as keys. The mouse is never captured, so positions and releases outside the window never
// arrive.
#include "app/window_proc.h"
#include "world/world_state.h"

#include <cstdio>
#include <string>

#include "app/about_box.h"
#include "app/authoring.h"
#include "app/flight_session.h"
#include "app/resources/resource_ids.h"
#include "app/screenshot.h"
#include "geometry/fixed.h"
#include "platform/platform_setup.h"
#include "shell/app_state.h"
#include "shell/frame_tick.h"
#include "world/camera.h"

namespace {

ScreenshotWriter gScreenshotWriter = nullptr;

LRESULT ShowHelp(HWND window, const char* file, UINT command, ULONG_PTR data) {
    if (WinHelpA(window, file, command, data) == 0)
        MessageBoxA(GetFocus(), "Unable to activate help", "Quarvelin",
                    MB_SYSTEMMODAL | MB_ICONHAND);
    return 0;
}

// The path goes to standard output, where a script that pressed the key can find it.
void WriteScreenshot() {
    std::string error = "this program keeps no pictures";
    const std::string path = gScreenshotWriter != nullptr ? gScreenshotWriter(&error) : "";
    if (path.empty()) {
        std::fprintf(stderr, "quarvelin: %s\n", error.c_str());
        return;
    }
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);
    ShowOverlayNote("saved " + path);
}

void ToggleFullScreen(HWND window) {
    // The size to come back to is remembered before the window covers the screen.
    if (!IsFullScreen(window))
        RememberWindow(window);
    SetFullScreen(window, !IsFullScreen(window));
}

ULONG_PTR HelpKey(const char* key) {
    return reinterpret_cast<ULONG_PTR>(key);
}

LRESULT DoCommand(HWND window, WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case kCommandExit:
        DestroyWindow(Application.mainWindow);
        return 0;
    case kCommandHelpContents:
        return ShowHelp(Application.mainWindow, kHelpFileName, HELP_KEY, HelpKey("CONTENTS"));
    case kCommandHelpSearch:
        return ShowHelp(Application.mainWindow, kHelpFileName, HELP_PARTIALKEY, HelpKey(""));
    case kCommandHelpOnHelp:
        return ShowHelp(Application.mainWindow, nullptr, HELP_HELPONHELP, 0);
    case kCommandAbout:
        DialogBoxParamA(Application.instance, kAboutBoxName, Application.mainWindow,
                        AboutDialogProc, 0);
        return 0;
    case kCommandFullScreen:
        ToggleFullScreen(Application.mainWindow);
        return 0;
    case kCommandScreenshot:
        WriteScreenshot();
        return 0;
    default:
        if (DoAuthoringCommand(Application.mainWindow, LOWORD(wParam)))
            return 0;
        return DefWindowProcA(window, WM_COMMAND, wParam, lParam);
    }
}

} // namespace

void SetScreenshotWriter(ScreenshotWriter writer) {
    gScreenshotWriter = writer;
}

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        RememberWindow(window);
        PostQuitMessage(0);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_F11) {
            ToggleFullScreen(window);
        } else if (wParam == VK_F12) {
            WriteScreenshot();
        } else if (wParam == VK_ESCAPE) {
            if (IsFullScreen(window)) // a maximised window stays as it is
                SetFullScreen(window, FALSE);
        } else {
            ResetCameraByKey();
        }
        return 0;
    case kContentChangedMessage:
        ReloadFromDisk(true, false);
        return 0;
    case WM_COMMAND:
        return DoCommand(window, wParam, lParam);
    case WM_MOUSEMOVE:
        MainInput.mouseX = static_cast<int16_t>(LOWORD(lParam));
        MainInput.mouseY = static_cast<int16_t>(HIWORD(lParam));
        return 0;
    case WM_LBUTTONDOWN:
        MainInput.leftButton = 1;
        return 0;
    case WM_LBUTTONUP:
        MainInput.leftButton = 0;
        return 0;
    case WM_LBUTTONDBLCLK:
        // The class asks for no double-clicks, so this stays unreached: a second press of a
        // double-click arrives as WM_LBUTTONDOWN.
        World().MainCamera->position = Vector3{IntToFixed(16), IntToFixed(4), IntToFixed(16)};
        return 0;
    case WM_RBUTTONDOWN:
        PostQuitMessage(0);
        QuitRequested = 1;
        return 0;
    case WM_PAINT: // no BeginPaint: the window stays invalid and WM_PAINT keeps coming
    case WM_KEYUP:
    case WM_CHAR:
    case WM_TIMER:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
