// What the PRINT and WAITCLICK statements need from the shell: the drawing target, the
// screen's presentation, the left button and a message pump for the wait.
#include <chrono>
#include <thread>

#include "app/app_state.h"
#include "app/screen.h"
#include "app/start_up.h"
#include "app/window_proc.h"
#include "deflang/print_statement.h"
#include "resources/blit.h"
#include "text/print_text_hooks.h"

namespace {

// While only WM_PAINT is due the pump rests this long, so a wait for a click stays idle.
constexpr auto kIdleWait = std::chrono::milliseconds(10);

void TargetClip(Rect* clip) {
    *clip = DrawingTarget != nullptr ? DrawingTarget->clipRect : Rect{};
}

void ClearTargetRect(const Rect* rect) {
    if (DrawingTarget != nullptr)
        FillRect(DrawingTarget, rect, 0);
}

void Present() {
    PresentScreen();
}

bool LeftButtonHeld() {
    return IsLeftButtonDown() != 0;
}

} // namespace

bool PumpPendingMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        if (!TranslateAcceleratorA(Application.mainWindow, Application.accelerators, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (QuitRequested != 0)
            return false;
        // A press and its release may be queued together: the waiter must see each.
        if (message.message == WM_LBUTTONDOWN || message.message == WM_LBUTTONUP)
            return true;
        if (message.message == WM_PAINT) // handed out only when nothing else is pending
            break;
    }
    std::this_thread::sleep_for(kIdleWait);
    return QuitRequested == 0;
}

void InstallPrintHooks() {
    PrintHooks hooks;
    hooks.drawingTargetClip = TargetClip;
    hooks.clearRect = ClearTargetRect;
    hooks.presentScreen = Present;
    hooks.isLeftButtonDown = LeftButtonHeld;
    hooks.pumpMessages = PumpPendingMessages;
    AddPrintTextHooks(&hooks, &DrawingTarget);
    SetPrintHooks(hooks);
}
