// The records behind window, device context and font handles, and the registry of live ones.
// A handle is the address of its record; a handle kept past its record's end is only ever
// looked up here, never read, so every call answers a stale handle safely. The desktop back
// end keeps its toolkit's part of a window apart, found by the same handle. No Qt in here.
#pragma once

#include "platform/dialog_units.h"
#include "platform/resource_tables.h"
#include "platform/windows_api.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

struct WindowClass {
    std::string name;
    std::string menuName; // empty when the class has no menu
    WNDCLASSA fields;
};

enum class WindowKind { Frame, Dialog, Control };

struct DeviceContext {
    Window* window = nullptr; // null for the screen
};

struct Window {
    WindowKind kind = WindowKind::Frame;
    const WindowClass* windowClass = nullptr;
    WNDPROC procedure = nullptr;
    DLGPROC dialogProcedure = nullptr;
    Window* owner = nullptr; // a dialog's owner, a control's dialog
    int id = 0;
    std::string text; // UTF-8
    HFONT font = nullptr;
    bool fullScreen = false; // frames: the client area covers the screen, the menu bar hidden
    bool needsPaint = true;
    bool destroying = false; // WM_DESTROY sent: destroying it again only ends the record
    DeviceContext dc;

    // Dialogs and their controls.
    DialogBaseUnits baseUnits;
    DialogControlKind controlKind = DialogControlKind::LeftText;
};

// The font CreateFontA was asked for; the back end realises it when a control takes it.
struct FontRecord {
    int height = 0; // positive: the cell height in pixels; negative: the character height
    int weight = FW_DONTCARE;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    DWORD pitchAndFamily = 0;
    std::string faceName; // empty: the desktop's choice, guided by the family bits
};

// The record behind a handle, or null when the handle names no live window.
Window* LiveWindow(HWND window);
// Null when the handle names no live window's context, nor the screen's.
DeviceContext* LiveDeviceContext(HDC dc);
DeviceContext& ScreenDeviceContext();
const FontRecord* LiveFont(HFONT font);
// Every live window, in the order they were made.
const std::vector<std::unique_ptr<Window>>& LiveWindows();

const WindowClass* FindWindowClass(LPCSTR name);
// Adds the record to the live windows; its device context names it.
Window* AddWindow(std::unique_ptr<Window> window);
// Ends the record; the caller has dealt with what it owned.
void RemoveWindow(Window* window);
// The first shown, not minimised frame that was never validated since it was last
// invalidated, among those named by window (any when null); null for none.
HWND FrameDuePaint(HWND window);

// A modal dialog's records made from its template, owned by owner (null: none), with the
// back end's hidden dialog behind them; and its first control that takes the focus (null:
// none).
HWND MakeDialog(const DialogResource& resource, HWND owner, DLGPROC procedure, HINSTANCE instance);
HWND FirstTabStop(HWND dialog);

// Destroys every window, top-level ones first (each takes what it owns along).
void DestroyAllWindows();

// A chosen menu item of a frame: posts it WM_COMMAND with the item's id.
void DeliverMenuCommand(HWND frame, WORD id);

} // namespace platform
