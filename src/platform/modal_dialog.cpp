// DialogBoxParamA runs its own loop, dispatching queued messages to every window until
// EndDialog: no WM_PAINT is made up for other windows there, so the loop waits quietly for
// input instead of turning. A quit request ends the dialog and stays pending for the
// program's own loop. The dialog's records come from its template (platform/dialogs.cpp).
#include "platform/desktop_backend.h"
#include "platform/message_queue.h"
#include "platform/module.h"
#include "platform/platform_setup.h"
#include "platform/window_records.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

struct RunningDialog {
    HWND dialog = nullptr;
    bool ended = false;
    INT_PTR result = 0;
};

// Dialogs nest: one running dialog's procedure may open another.
std::vector<RunningDialog>& Running() {
    static std::vector<RunningDialog> running;
    return running;
}

RunningDialog* RunningOf(HWND dialog) {
    auto& running = Running();
    const auto found =
        std::find_if(running.begin(), running.end(),
                     [dialog](const RunningDialog& d) { return d.dialog == dialog; });
    return found != running.end() ? &*found : nullptr;
}

std::function<void(HWND)>& ShownHook() {
    static std::function<void(HWND)> hook;
    return hook;
}

bool GoesOn(HWND dialog) {
    const RunningDialog* running = RunningOf(dialog);
    return IsWindow(dialog) && running != nullptr && !running->ended;
}

void RunModalLoop(const DesktopBackend& backend, HWND dialog) {
    const MessageFilter anyMessage;
    MessageQueue& queue = TheMessageQueue();
    while (GoesOn(dialog)) {
        backend.pumpEvents(false);
        MSG msg;
        if (TakeQueuedMessage(queue, anyMessage, true, &msg)) {
            if (msg.message == WM_QUIT) {
                QueueQuit(queue, int(msg.wParam));
                return;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
            continue;
        }
        if (GoesOn(dialog)) {
            backend.pumpEvents(true);
        }
    }
}

} // namespace
} // namespace platform

INT_PTR DialogBoxParamA(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure,
                        LPARAM initParam) {
    const DialogResource* resource = platform::FindDialogResource(instance, templateName);
    const platform::DesktopBackend* backend = platform::CurrentDesktopBackend();
    if (backend == nullptr || resource == nullptr) {
        return -1;
    }
    HWND dialog = platform::MakeDialog(*resource, owner, procedure, instance);
    platform::Running().push_back({dialog});
    HWND focus = platform::FirstTabStop(dialog);
    const INT_PTR wantsFocus =
        procedure != nullptr
            ? procedure(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), initParam)
            : TRUE;
    if (platform::GoesOn(dialog)) {
        ShowWindow(dialog, SW_SHOW);
        if (wantsFocus != FALSE && IsWindow(focus)) {
            backend->focus(focus);
        }
        if (const auto& hook = platform::ShownHook()) {
            hook(dialog);
        }
        platform::RunModalLoop(*backend, dialog);
    }
    const INT_PTR result = platform::RunningOf(dialog)->result;
    std::erase_if(platform::Running(),
                  [dialog](const platform::RunningDialog& d) { return d.dialog == dialog; });
    if (!IsWindow(dialog)) {
        return 0;
    }
    DestroyWindow(dialog);
    return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    platform::RunningDialog* running = platform::RunningOf(dialog);
    if (running == nullptr || !IsWindow(dialog)) {
        return FALSE;
    }
    running->ended = true;
    running->result = result;
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

void SetDialogShownHook(std::function<void(HWND dialog)> hook) {
    platform::ShownHook() = std::move(hook);
}
