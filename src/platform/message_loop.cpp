// Taking messages: queued ones first, then a WM_PAINT for a shown window that was never
// validated, so the program's loop always has a message when nothing else is pending.
// While a menu is open nothing is taken, as in a desktop's modal menu loop.
#include "platform/desktop_backend.h"
#include "platform/message_queue.h"
#include "platform/window_records.h"

#include <chrono>
#include <optional>
#include <thread>

namespace platform {
namespace {

const auto kStarted = std::chrono::steady_clock::now();

std::optional<DesktopBackend>& InstalledBackend() {
    static std::optional<DesktopBackend> backend;
    return backend;
}

void PumpEvents(bool wait) {
    if (const DesktopBackend* backend = CurrentDesktopBackend()) {
        backend->pumpEvents(wait);
    }
}

bool MenuIsOpen() {
    const DesktopBackend* backend = CurrentDesktopBackend();
    return backend != nullptr && backend->menuOpen();
}

bool FindPaintDue(const MessageFilter& filter, MSG* msg) {
    if (!MessagePasses(MessageFilter{nullptr, filter.first, filter.last}, nullptr, WM_PAINT)) {
        return false;
    }
    HWND window = FrameDuePaint(filter.window);
    if (window == nullptr) {
        return false;
    }
    *msg = MSG{window, WM_PAINT, 0, 0, MessageTime(), POINT{}};
    return true;
}

bool NextMessage(const MessageFilter& filter, bool remove, MSG* msg) {
    if (MenuIsOpen()) {
        return false;
    }
    return TakeQueuedMessage(TheMessageQueue(), filter, remove, msg) || FindPaintDue(filter, msg);
}

} // namespace

void SetDesktopBackend(const DesktopBackend& backend) {
    InstalledBackend() = backend;
}

const DesktopBackend* CurrentDesktopBackend() {
    const std::optional<DesktopBackend>& backend = InstalledBackend();
    return backend ? &*backend : nullptr;
}

const DesktopBackend& LiveWindowsBackend() {
    return *InstalledBackend();
}

DWORD MessageTime() {
    const auto elapsed = std::chrono::steady_clock::now() - kStarted;
    return DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

} // namespace platform

BOOL GetMessageA(MSG* message, HWND window, UINT firstMessage, UINT lastMessage) {
    if (message == nullptr) {
        return -1;
    }
    const platform::MessageFilter filter{window, firstMessage, lastMessage};
    platform::PumpEvents(false);
    while (!platform::NextMessage(filter, true, message)) {
        // Without a desktop nothing could ever arrive: report the failure, never hang.
        if (platform::CurrentDesktopBackend() == nullptr) {
            return -1;
        }
        platform::PumpEvents(true);
    }
    return message->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageA(MSG* message, HWND window, UINT firstMessage, UINT lastMessage, UINT remove) {
    if (message == nullptr) {
        return FALSE;
    }
    platform::PumpEvents(false);
    const platform::MessageFilter filter{window, firstMessage, lastMessage};
    return platform::NextMessage(filter, (remove & PM_REMOVE) != 0, message) ? TRUE : FALSE;
}

LRESULT DispatchMessageA(const MSG* message) {
    if (message == nullptr) {
        return 0;
    }
    return SendMessageA(message->hwnd, message->message, message->wParam, message->lParam);
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const platform::Window* live = platform::LiveWindow(window);
    if (live == nullptr || live->procedure == nullptr) {
        return 0;
    }
    return live->procedure(window, message, wParam, lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != nullptr && platform::LiveWindow(window) == nullptr) {
        return FALSE;
    }
    platform::QueuePosted(platform::TheMessageQueue(),
                          MSG{window, message, wParam, lParam, platform::MessageTime(), POINT{}});
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    platform::QueueQuit(platform::TheMessageQueue(), exitCode);
}

void Sleep(DWORD milliseconds) {
    const platform::DesktopBackend* backend = platform::CurrentDesktopBackend();
    if (backend != nullptr && backend->rest != nullptr) {
        backend->rest(milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
