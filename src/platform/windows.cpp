// Main windows and what every window answers from its record: text, relations, validation,
// the default procedure and destruction. The back end shows the window behind the record and
// answers for what only its desktop knows (sizes, rectangles, focus).
#include "platform/desktop_backend.h"
#include "platform/message_queue.h"
#include "platform/module.h"
#include "platform/window_records.h"

#include <algorithm>

namespace platform {
namespace {

constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;

FrameRequest RequestFor(const Window& frame, HMENU menu, int x, int y, int width, int height) {
    const WNDCLASSA& fields = frame.windowClass->fields;
    FrameRequest request;
    request.title = frame.text.c_str();
    request.icon = fields.hIcon != nullptr ? fields.hIcon->resource : nullptr;
    request.menu = menu != nullptr ? menu->resource : nullptr;
    request.width = width == CW_USEDEFAULT ? kDefaultWidth : std::max(width, 1);
    request.height = width == CW_USEDEFAULT ? kDefaultHeight : std::max(height, 1);
    request.placed = x != CW_USEDEFAULT;
    request.x = request.placed ? x : 0;
    request.y = request.placed ? y : 0;
    return request;
}

void DestroyRecord(Window* window) {
    // Owned dialogs and child controls go first, as on a desktop.
    for (;;) {
        const auto& windows = LiveWindows();
        auto dependant = std::find_if(windows.begin(), windows.end(),
                                      [window](const auto& w) { return w->owner == window; });
        if (dependant == windows.end()) {
            break;
        }
        DestroyWindow(dependant->get());
    }
    DiscardMessagesFor(TheMessageQueue(), window);
    LiveWindowsBackend().forget(window);
    RemoveWindow(window);
}

bool PaintDue(Window* window) {
    return window->kind == WindowKind::Frame && window->needsPaint &&
           LiveWindowsBackend().isShown(window) && !LiveWindowsBackend().isMinimised(window);
}

} // namespace

HWND FrameDuePaint(HWND among) {
    for (const auto& window : LiveWindows()) {
        if ((among == nullptr || window.get() == among) && PaintDue(window.get())) {
            return window.get();
        }
    }
    return nullptr;
}

void DeliverMenuCommand(HWND frame, WORD id) {
    PostMessageA(frame, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

} // namespace platform

using platform::LiveWindow;
using platform::LiveWindowsBackend;
using platform::Window;
using platform::WindowKind;

HWND CreateWindowExA(DWORD, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width,
                     int height, HWND, HMENU menu, HINSTANCE, LPVOID) {
    const platform::WindowClass* windowClass = platform::FindWindowClass(className);
    // Child windows exist here only as the controls of dialogs.
    if (platform::CurrentDesktopBackend() == nullptr || windowClass == nullptr ||
        (style & WS_CHILD) != 0) {
        return nullptr;
    }
    auto record = std::make_unique<Window>();
    record->kind = WindowKind::Frame;
    record->windowClass = windowClass;
    record->procedure = windowClass->fields.lpfnWndProc;
    record->text = title != nullptr ? title : "";
    Window* window = platform::AddWindow(std::move(record));
    if (menu == nullptr && !windowClass->menuName.empty()) {
        menu = LoadMenuA(windowClass->fields.hInstance, windowClass->menuName.c_str());
    }
    LiveWindowsBackend().makeFrame(window,
                                   platform::RequestFor(*window, menu, x, y, width, height));
    if ((style & WS_VISIBLE) != 0) {
        ShowWindow(window, SW_SHOW);
    }
    return window;
}

BOOL SetFullScreen(HWND handle, BOOL fullScreen) {
    Window* window = LiveWindow(handle);
    if (window == nullptr || window->kind != WindowKind::Frame) {
        return FALSE;
    }
    window->fullScreen = fullScreen != FALSE;
    LiveWindowsBackend().applyFullScreen(handle);
    window->needsPaint = true;
    return TRUE;
}

BOOL IsFullScreen(HWND handle) {
    const Window* window = LiveWindow(handle);
    return window != nullptr && window->fullScreen ? TRUE : FALSE;
}

BOOL IsWindow(HWND window) {
    return LiveWindow(window) != nullptr ? TRUE : FALSE;
}

BOOL ShowWindow(HWND handle, int showCommand) {
    Window* window = LiveWindow(handle);
    if (window == nullptr) {
        return FALSE;
    }
    const bool wasShown = LiveWindowsBackend().show(handle, showCommand);
    if (window->kind == WindowKind::Frame) {
        window->needsPaint = true;
    }
    return wasShown ? TRUE : FALSE;
}

BOOL UpdateWindow(HWND handle) {
    Window* window = LiveWindow(handle);
    if (window == nullptr) {
        return FALSE;
    }
    if (window->needsPaint && LiveWindowsBackend().isShown(handle)) {
        SendMessageA(handle, WM_PAINT, 0, 0);
    }
    return TRUE;
}

BOOL GetClientRect(HWND handle, RECT* rect) {
    if (LiveWindow(handle) == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = LiveWindowsBackend().clientRect(handle);
    return TRUE;
}

BOOL GetWindowRect(HWND handle, RECT* rect) {
    if (LiveWindow(handle) == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = LiveWindowsBackend().windowRect(handle);
    return TRUE;
}

BOOL SetWindowPos(HWND handle, HWND, int x, int y, int width, int height, UINT flags) {
    if (LiveWindow(handle) == nullptr) {
        return FALSE;
    }
    LiveWindowsBackend().place(handle, x, y, width, height, flags);
    return TRUE;
}

HWND GetFocus() {
    const platform::DesktopBackend* backend = platform::CurrentDesktopBackend();
    return backend != nullptr ? LiveWindow(backend->focusedWindow()) : nullptr;
}

HWND GetParent(HWND handle) {
    Window* window = LiveWindow(handle);
    return window != nullptr && window->kind != WindowKind::Frame ? window->owner : nullptr;
}

HWND GetWindow(HWND handle, UINT relation) {
    Window* window = LiveWindow(handle);
    if (window == nullptr || relation != GW_OWNER) {
        return nullptr;
    }
    return window->kind == WindowKind::Dialog ? window->owner : nullptr;
}

BOOL SetWindowTextA(HWND handle, LPCSTR text) {
    Window* window = LiveWindow(handle);
    if (window == nullptr) {
        return FALSE;
    }
    window->text = text != nullptr ? text : "";
    LiveWindowsBackend().showText(handle, window->text);
    return TRUE;
}

int GetWindowTextA(HWND handle, LPSTR buffer, int bufferSize) {
    Window* window = LiveWindow(handle);
    if (buffer == nullptr || bufferSize <= 0) {
        return 0;
    }
    buffer[0] = '\0';
    if (window == nullptr) {
        return 0;
    }
    const size_t copied = std::min(window->text.size(), size_t(bufferSize - 1));
    window->text.copy(buffer, copied);
    buffer[copied] = '\0';
    return int(copied);
}

BOOL InvalidateRect(HWND handle, const RECT*, BOOL) {
    Window* window = LiveWindow(handle);
    if (window == nullptr) {
        return FALSE;
    }
    window->needsPaint = true;
    return TRUE;
}

BOOL ValidateRect(HWND handle, const RECT*) {
    Window* window = LiveWindow(handle);
    if (window == nullptr) {
        return FALSE;
    }
    window->needsPaint = false;
    return TRUE;
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint) {
    Window* window = LiveWindow(handle);
    if (window == nullptr || paint == nullptr) {
        return nullptr;
    }
    window->needsPaint = false;
    paint->hdc = &window->dc;
    paint->fErase = FALSE;
    GetClientRect(handle, &paint->rcPaint);
    return paint->hdc;
}

BOOL EndPaint(HWND handle, const PAINTSTRUCT*) {
    return IsWindow(handle);
}

LRESULT DefWindowProcA(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = LiveWindow(handle);
    if (window == nullptr) {
        return 0;
    }
    switch (message) {
    case WM_CLOSE:
        DestroyWindow(handle);
        return 0;
    case WM_PAINT:
        window->needsPaint = false;
        return 0;
    case WM_SETTEXT:
        return SetWindowTextA(handle, reinterpret_cast<LPCSTR>(lParam));
    case WM_GETTEXT:
        return GetWindowTextA(handle, reinterpret_cast<LPSTR>(lParam), int(wParam));
    case WM_GETTEXTLENGTH:
        return LRESULT(window->text.size());
    default:
        return 0;
    }
}

BOOL DestroyWindow(HWND handle) {
    Window* window = LiveWindow(handle);
    if (window == nullptr) {
        return FALSE;
    }
    // A procedure that destroys its window on WM_DESTROY would otherwise hear it forever.
    if (window->destroying) {
        platform::DestroyRecord(window);
        return TRUE;
    }
    window->destroying = true;
    // Out of sight before its procedure hears of its end; controls go with their dialog.
    if (window->kind != WindowKind::Control) {
        LiveWindowsBackend().show(handle, SW_HIDE);
    }
    SendMessageA(handle, WM_DESTROY, 0, 0);
    // The procedure may have destroyed the window itself already.
    if (LiveWindow(handle) != nullptr) {
        platform::DestroyRecord(window);
    }
    return TRUE;
}
