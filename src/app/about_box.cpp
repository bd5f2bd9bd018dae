// The About box's dialog procedure and the centring it does for itself. Its font lives only
// while the box is open.
#include "app/about_box.h"

#include <cstdio>

#include "app/resources/resource_ids.h"
#include "deflang/text_format.h"
#include "platform/global_memory.h"

namespace {

// AboutDialogProc drives the box: WM_INITDIALOG makes the font, centres the window and fills the
// fields from the module's version block, and OK or Cancel ends the dialog and deletes the font.
// AboutFont is shared between those two messages, so one box at a time is assumed.
HFONT AboutFont = nullptr;

constexpr DWORD kModuleNameBytes = 256;
constexpr int kFieldTextBytes = 256; // at most 255 characters and the zero

HFONT CreateAboutFont() {
    return CreateFontA(14, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, ANSI_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       VARIABLE_PITCH | FF_SWISS, "");
}

// Each field's text names the version key it shows; a key found replaces the name.
void FillVersionFields(HWND dialog, const void* versionBlock) {
    for (int id = kFirstVersionControl; id <= kLastVersionControl; ++id) {
        char key[kFieldTextBytes] = {};
        GetDlgItemTextA(dialog, id, key, kFieldTextBytes);
        // The fixed parts take 18 characters with the final zero and the key at most 255, which
        // leaves 47 for the language; snprintf cuts anything longer.
        char path[64 + kFieldTextBytes];
        std::snprintf(path, sizeof path, "\\StringFileInfo\\%s\\%s", kVersionLanguage, key);
        void* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueA(versionBlock, path, &value, &length) || length == 0 || value == nullptr)
            continue;
        char text[kFieldTextBytes];
        CopyLimited(static_cast<const char*>(value), text, kFieldTextBytes);
        SetDlgItemTextA(dialog, id, text);
        SendDlgItemMessageA(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(AboutFont), TRUE);
    }
}

INT_PTR InitAboutBox(HWND dialog) {
    // Made before the fields are filled, since FillVersionFields sends this handle to the
    // controls.
    AboutFont = CreateAboutFont();
    HWND owner = GetWindow(dialog, GW_OWNER);
    CentreWindowOnOwner(dialog, owner != nullptr ? owner : GetParent(dialog));

    char moduleName[kModuleNameBytes] = {};
    GetModuleFileNameA(nullptr, moduleName, kModuleNameBytes);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(moduleName, &handle);
    // Without version data the box still opens, its fields showing their key names.
    if (size == 0)
        return TRUE;
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    void* block = memory != nullptr ? GlobalLock(memory) : nullptr;
    // VerQueryValueA returns pointers into this block, so it stays locked until the fields have
    // been filled.
    if (block != nullptr && GetFileVersionInfoA(moduleName, handle, size, block))
        FillVersionFields(dialog, block);
    if (memory != nullptr) {
        GlobalUnlock(memory);
        GlobalFree(memory);
    }
    return TRUE;
}

} // namespace

INT_PTR AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return InitAboutBox(dialog);
    case WM_COMMAND:
        // Escape and the close button also arrive as IDCANCEL.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, TRUE);
            DeleteObject(AboutFont);
            AboutFont = nullptr;
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

void CentreWindowOnOwner(HWND window, HWND owner) {
    RECT own;
    RECT other;
    GetWindowRect(window, &own);
    GetWindowRect(owner, &other);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;

    HDC dc = GetDC(window);
    const int screenWidth = GetDeviceCaps(dc, HORZRES);
    const int screenHeight = GetDeviceCaps(dc, VERTRES);
    ReleaseDC(window, dc);

    // With a screen 800 wide, an owner from 500 to 1140 and a box 300 wide, x is 500 + 170 = 670;
    // the right edge would be at 970, so x becomes 500.
    int x = other.left + (other.right - other.left - width) / 2;
    if (x < 0)
        x = 0;
    else if (x + width > screenWidth)
        x = screenWidth - width;
    int y = other.top + (other.bottom - other.top - height) / 2;
    if (y < 0)
        y = 0;
    else if (y + height > screenHeight)
        y = screenHeight - height;
    // The flags make the call ignore the zero size and the null insert-after window.
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
