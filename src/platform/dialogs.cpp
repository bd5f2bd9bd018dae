// The records of modal dialogs built from their templates, what a dialog and its controls do
// with the messages their procedures leave alone, and the calls that find a dialog's
// controls. Positions and sizes are in dialog units, converted by the base units of the
// dialog's font, which only the back end can measure.
#include "platform/desktop_backend.h"
#include "platform/window_records.h"

namespace platform {
namespace {

LRESULT ControlProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* control = LiveWindow(handle);
    if (control == nullptr) {
        return 0;
    }
    switch (message) {
    case WM_SETFONT:
        control->font = reinterpret_cast<HFONT>(wParam);
        LiveWindowsBackend().applyControlFont(handle, LOWORD(lParam) != 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(control->font);
    default:
        return DefWindowProcA(handle, message, wParam, lParam);
    }
}

LRESULT DialogProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* dialog = LiveWindow(handle);
    if (dialog == nullptr) {
        return 0;
    }
    if (dialog->dialogProcedure != nullptr &&
        dialog->dialogProcedure(handle, message, wParam, lParam) != FALSE) {
        return TRUE;
    }
    switch (message) {
    case WM_CLOSE:
        SendMessageA(handle, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    case WM_PAINT:
        dialog->needsPaint = false;
        return 0;
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return DefWindowProcA(handle, message, wParam, lParam);
    default:
        return 0;
    }
}

HWND AddControl(Window& dialog, const DialogControlResource& item) {
    auto record = std::make_unique<Window>();
    record->kind = WindowKind::Control;
    record->procedure = ControlProcedure;
    record->owner = &dialog;
    record->id = item.id;
    record->controlKind = item.kind;
    record->text = item.text != nullptr ? item.text : "";
    record->baseUnits = dialog.baseUnits;
    return AddWindow(std::move(record));
}

bool TakesFocus(DialogControlKind kind) {
    return kind == DialogControlKind::PushButton || kind == DialogControlKind::DefaultPushButton;
}

} // namespace

HWND MakeDialog(const DialogResource& resource, HWND owner, DLGPROC procedure, HINSTANCE instance) {
    auto record = std::make_unique<Window>();
    record->kind = WindowKind::Dialog;
    record->procedure = DialogProcedure;
    record->dialogProcedure = procedure;
    record->owner = LiveWindow(owner);
    record->text = resource.caption != nullptr ? resource.caption : "";
    Window* dialog = AddWindow(std::move(record));
    const bool namesFont = resource.fontFace != nullptr && resource.fontPointSize > 0;
    dialog->baseUnits = LiveWindowsBackend().dialogBaseUnits(
        namesFont ? resource.fontFace : nullptr, namesFont ? resource.fontPointSize : 0);
    std::vector<HWND> controls;
    controls.reserve(resource.controls.size());
    for (const DialogControlResource& item : resource.controls) {
        controls.push_back(AddControl(*dialog, item));
    }
    LiveWindowsBackend().makeDialog(dialog, resource, controls.data(), instance);
    return dialog;
}

HWND FirstTabStop(HWND handle) {
    const Window* dialog = LiveWindow(handle);
    if (dialog == nullptr) {
        return nullptr;
    }
    for (const auto& window : LiveWindows()) {
        if (window->owner == dialog && window->kind == WindowKind::Control &&
            TakesFocus(window->controlKind)) {
            return window.get();
        }
    }
    return nullptr;
}

} // namespace platform

using platform::LiveWindow;
using platform::Window;
using platform::WindowKind;

HWND GetDlgItem(HWND handle, int id) {
    Window* dialog = LiveWindow(handle);
    if (dialog == nullptr) {
        return nullptr;
    }
    for (const auto& window : platform::LiveWindows()) {
        if (window->owner == dialog && window->kind == WindowKind::Control && window->id == id) {
            return window.get();
        }
    }
    return nullptr;
}

BOOL SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
    HWND control = GetDlgItem(dialog, id);
    return control != nullptr ? SetWindowTextA(control, text) : FALSE;
}

UINT GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int bufferSize) {
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr) {
        if (buffer != nullptr && bufferSize > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    return UINT(GetWindowTextA(control, buffer, bufferSize));
}

LRESULT SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND control = GetDlgItem(dialog, id);
    return control != nullptr ? SendMessageA(control, message, wParam, lParam) : 0;
}

BOOL MapDialogRect(HWND handle, RECT* rect) {
    Window* dialog = LiveWindow(handle);
    if (dialog == nullptr || dialog->kind != WindowKind::Dialog || rect == nullptr) {
        return FALSE;
    }
    *rect = platform::DialogRectToPixels(dialog->baseUnits, *rect);
    return TRUE;
}
