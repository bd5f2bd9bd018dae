// The registry of live windows and fonts, window classes, and the device contexts handed out.
// Records are kept in the order they were made, so that a search over them (the first frame
// due a paint, the first tab stop) gives the same answer every run.
#include "platform/window_records.h"

#include "platform/desktop_backend.h"

#include <algorithm>
#include <strings.h>

namespace platform {

struct WindowRegistry {
    std::vector<std::unique_ptr<WindowClass>> classes;
    std::vector<std::unique_ptr<Window>> windows;
    std::vector<std::unique_ptr<FontRecord>> fonts;
};

namespace {

WindowRegistry& Registry() {
    static WindowRegistry registry;
    return registry;
}

} // namespace

const WindowClass* FindWindowClass(LPCSTR name) {
    if (name == nullptr || IS_INTRESOURCE(name)) {
        return nullptr;
    }
    for (const auto& windowClass : Registry().classes) {
        if (strcasecmp(windowClass->name.c_str(), name) == 0) {
            return windowClass.get();
        }
    }
    return nullptr;
}

Window* LiveWindow(HWND window) {
    if (window == nullptr) {
        return nullptr;
    }
    for (const auto& live : Registry().windows) {
        if (live.get() == window) {
            return live.get();
        }
    }
    return nullptr;
}

DeviceContext& ScreenDeviceContext() {
    static DeviceContext screen;
    return screen;
}

DeviceContext* LiveDeviceContext(HDC dc) {
    if (dc == nullptr) {
        return nullptr;
    }
    if (dc == &ScreenDeviceContext()) {
        return dc;
    }
    for (const auto& live : Registry().windows) {
        if (&live->dc == dc) {
            return dc;
        }
    }
    return nullptr;
}

const FontRecord* LiveFont(HFONT font) {
    for (const auto& record : Registry().fonts) {
        if (record.get() == font) {
            return record.get();
        }
    }
    return nullptr;
}

const std::vector<std::unique_ptr<Window>>& LiveWindows() {
    return Registry().windows;
}

Window* AddWindow(std::unique_ptr<Window> window) {
    Window* added = window.get();
    added->dc.window = added;
    Registry().windows.push_back(std::move(window));
    return added;
}

void RemoveWindow(Window* window) {
    std::erase_if(Registry().windows, [window](const auto& w) { return w.get() == window; });
}

void DestroyAllWindows() {
    auto& windows = Registry().windows;
    while (!windows.empty()) {
        auto topLevel = std::find_if(windows.begin(), windows.end(),
                                     [](const auto& w) { return w->kind != WindowKind::Control; });
        DestroyWindow(topLevel != windows.end() ? topLevel->get() : windows.front().get());
    }
}

} // namespace platform

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
    if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr ||
        windowClass->lpszClassName == nullptr || IS_INTRESOURCE(windowClass->lpszClassName) ||
        platform::FindWindowClass(windowClass->lpszClassName) != nullptr) {
        return 0;
    }
    auto record = std::make_unique<platform::WindowClass>();
    record->name = windowClass->lpszClassName;
    if (windowClass->lpszMenuName != nullptr && !IS_INTRESOURCE(windowClass->lpszMenuName)) {
        record->menuName = windowClass->lpszMenuName;
    }
    record->fields = *windowClass;
    record->fields.lpszClassName = record->name.c_str();
    record->fields.lpszMenuName = record->menuName.empty() ? nullptr : record->menuName.c_str();
    auto& classes = platform::Registry().classes;
    classes.push_back(std::move(record));
    return ATOM(0xC000 + classes.size() - 1);
}

// Only a record of what was asked for: the back end realises it when a control takes it. As
// windows, fonts are had only once the desktop has started.
HFONT CreateFontA(int height, int, int, int, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD, DWORD, DWORD, DWORD, DWORD pitchAndFamily,
                  LPCSTR faceName) {
    if (platform::CurrentDesktopBackend() == nullptr) {
        return nullptr;
    }
    auto record = std::make_unique<platform::FontRecord>();
    record->height = height;
    record->weight = weight;
    record->italic = italic != 0;
    record->underline = underline != 0;
    record->strikeOut = strikeOut != 0;
    record->pitchAndFamily = pitchAndFamily;
    record->faceName = faceName != nullptr ? faceName : "";
    auto& fonts = platform::Registry().fonts;
    fonts.push_back(std::move(record));
    return fonts.back().get();
}

BOOL DeleteObject(HGDIOBJ object) {
    auto& fonts = platform::Registry().fonts;
    const auto before = fonts.size();
    std::erase_if(fonts, [object](const auto& record) { return record.get() == object; });
    return fonts.size() != before ? TRUE : FALSE;
}

HDC GetDC(HWND handle) {
    if (handle == nullptr) {
        return &platform::ScreenDeviceContext();
    }
    platform::Window* window = platform::LiveWindow(handle);
    return window != nullptr ? &window->dc : nullptr;
}

int ReleaseDC(HWND, HDC dc) {
    return platform::LiveDeviceContext(dc) != nullptr ? 1 : 0;
}
