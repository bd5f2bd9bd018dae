// A desktop back end without a toolkit, for testing the window records above the seam: it
// keeps what a desktop would know (shown, minimised, the client area, the focus) and logs
// every call it is handed, in one timeline with what the tests' procedures hear.
#pragma once

#include "platform/desktop_backend.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace platform {

struct FakeCall {
    std::string what; // the table member's name, or "proc WM_..." from a procedure
    HWND window = nullptr;
    int value = 0; // the show command, the redraw flag
};

struct FakeDesktop {
    std::vector<FakeCall> calls;
    std::set<HWND> shown;
    std::set<HWND> minimised;
    RECT client{0, 0, 320, 200};
    HWND focused = nullptr;
    DialogBaseUnits units{7, 15};
    // What the last frame and dialog were made from.
    FrameRequest frame;
    std::string frameTitle;
    std::string dialogFace;
    int dialogPointSize = 0;
    std::vector<HWND> dialogControls;
};

FakeDesktop& Fake();
// Installs the fake as the desktop (once) and forgets what it logged and knew.
void ResetFakeDesktop();
// The calls logged for window, in order.
std::vector<std::string> CallsFor(HWND window);
void LogCall(const std::string& what, HWND window, int value = 0);

} // namespace platform
