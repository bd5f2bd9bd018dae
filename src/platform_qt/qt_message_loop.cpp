// Taking messages: queued ones first, then a WM_PAINT for a shown window that was never
// validated, so the program's loop always has a message when nothing else is pending.
// While a menu is open nothing is taken, as in a desktop's modal menu loop.
#include "platform_qt/qt_backend.h"

#include <QApplication>

namespace platform {
namespace {

bool MenuIsOpen() {
    return PlatformStarted() && QApplication::activePopupWidget() != nullptr;
}

bool PaintDue(const Window& window) {
    return window.kind == WindowKind::Frame && window.needsPaint && window.widget != nullptr &&
           window.widget->isVisible() && !window.widget->isMinimized();
}

bool FindPaintDue(const MessageFilter& filter, MSG* msg) {
    for (const auto& window : Backend().windows) {
        if (PaintDue(*window) && MessagePasses(filter, window.get(), WM_PAINT)) {
            *msg = MSG{window.get(), WM_PAINT, 0, 0, MessageTime(), POINT{}};
            return true;
        }
    }
    return false;
}

bool NextMessage(const MessageFilter& filter, bool remove, MSG* msg) {
    if (MenuIsOpen()) {
        return false;
    }
    return TakeQueuedMessage(TheMessageQueue(), filter, remove, msg) || FindPaintDue(filter, msg);
}

} // namespace
} // namespace platform

BOOL GetMessageA(MSG* message, HWND window, UINT firstMessage, UINT lastMessage) {
    if (message == nullptr) {
        return -1;
    }
    const platform::MessageFilter filter{window, firstMessage, lastMessage};
    platform::PumpEvents(false);
    while (!platform::NextMessage(filter, true, message)) {
        // Without a desktop nothing could ever arrive: report the failure, never hang.
        if (!platform::PlatformStarted()) {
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
    platform::Window* target = platform::LiveWindow(window);
    if (target == nullptr || target->procedure == nullptr) {
        return 0;
    }
    return target->procedure(window, message, wParam, lParam);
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
