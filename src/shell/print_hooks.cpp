// What the PRINT and WAITCLICK statements need from the shell: the drawing target, the
// screen's presentation, the left button and the host's message pump for the wait. Without
// a pump the wait ends at once.
#include "deflang/print_statement.h"
#include "resources/blit.h"
#include "shell/input_state.h"
#include "shell/screen.h"
#include "shell/screen_state.h"
#include "shell/shell_host.h"
#include "shell/start_up.h"
#include "text/print_text_hooks.h"

namespace {

void TargetClip(Rect* clip) {
    *clip = Screen().DrawingTarget != nullptr ? Screen().DrawingTarget->clipRect : Rect{};
}

void ClearTargetRect(const Rect* rect) {
    if (Screen().DrawingTarget != nullptr)
        FillRect(Screen().DrawingTarget, rect, 0);
}

void Present() {
    PresentScreen();
}

bool LeftButtonHeld() {
    return IsLeftButtonDown() != 0;
}

bool PumpHostMessages() {
    return CurrentShellHost().pumpMessages();
}

} // namespace

void InstallPrintHooks() {
    PrintHooks hooks;
    hooks.drawingTargetClip = TargetClip;
    hooks.clearRect = ClearTargetRect;
    hooks.presentScreen = Present;
    hooks.isLeftButtonDown = LeftButtonHeld;
    // A host without a pump (the tools) waits for no click, and the level runs on: a pump
    // that says no more means that the program is ending.
    hooks.pumpMessages = CurrentShellHost().pumpMessages != nullptr ? PumpHostMessages : nullptr;
    AddPrintTextHooks(&hooks, &Screen().DrawingTarget);
    SetPrintHooks(hooks);
}
