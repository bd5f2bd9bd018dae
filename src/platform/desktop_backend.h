// What a desktop back end does below the Windows-shaped calls of platform/windows_api.h that
// are our own code here: the message queue and loop, key translation and accelerators, the
// checks and conversion of a presented bitmap, the modal dialog's loop, message boxes' texts
// and owner, and help over the registered documents. The back end hands over its desktop's
// key and mouse events as plain records (platform/desktop_input.h), which become queued
// input here, and answers for the windows it shows; everything else about messages is
// decided above it. Nothing here names a toolkit. (Windows, menus, device
// contexts and fonts are still the back end's own calls of windows_api.h.)
#pragma once

#include "platform/resource_tables.h"
#include "platform/windows_api.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

struct HelpDocument;

struct DesktopBackend {
    // Handles the desktop's pending events, queueing their input; with wait, first waits for
    // at least one.
    void (*pumpEvents)(bool wait) = nullptr;
    // True while a menu is open: then the program's loop takes nothing, as in a desktop's
    // modal menu loop.
    bool (*menuOpen)() = nullptr;
    // True when the handle names a live window.
    bool (*isWindow)(HWND window) = nullptr;
    // The procedure of a live window; null for none.
    WNDPROC (*windowProcedure)(HWND window) = nullptr;
    // The first shown, not minimised frame that was never validated since it was last
    // invalidated, among those named by window (any when null); null for none.
    HWND (*frameDuePaint)(HWND window) = nullptr;

    // Presentation (StretchDIBits checks and converts the bitmap). The frame a live device
    // context presents to; null for the screen's, a context no longer live, or any other
    // window's.
    HWND (*frameOf)(HDC dc) = nullptr;
    // Room for a picture of width x height pixels (0xFFRRGGBB, top row first) to be
    // presented on the frame; null while its client area is empty (minimised), when nothing
    // is drawn and the picture it had stays for its return.
    uint32_t* (*pictureBuffer)(HWND frame, int width, int height) = nullptr;
    // Stretches the picture just written over the destination (client-area pixels, nearest
    // neighbour), keeps it to stretch again when the client area changes size, and shows it
    // at once; false when there is nothing to show it on.
    bool (*presentPicture)(HWND frame, int destX, int destY, int destWidth,
                           int destHeight) = nullptr;

    // Modal dialogs (platform/modal_dialog.cpp runs their loop and keeps their result): a
    // dialog and its controls made from the template and left hidden, owned by owner (null:
    // none); its first control that takes the focus (null: none); showing it, with the focus
    // on the control given (null: where the toolkit puts it); hiding it; and destroying any
    // window with what it owns.
    HWND (*makeDialog)(const DialogResource& resource, HWND owner, DLGPROC, HINSTANCE) = nullptr;
    HWND (*firstTabStop)(HWND dialog) = nullptr;
    void (*showDialog)(HWND dialog, HWND focus) = nullptr;
    void (*hideDialog)(HWND dialog) = nullptr;
    void (*destroyWindow)(HWND window) = nullptr;

    // Shows a box of text under caption with the icon and buttons type names (MB_...), modal
    // to the whole program and over owner (null: no window), and returns the answer (IDOK,
    // IDCANCEL, IDYES or IDNO). With answer set, the box is shown and answer gives the result
    // in place of a user.
    int (*showMessage)(HWND owner, const char* text, const char* caption, UINT type,
                       const std::function<int()>& answer) = nullptr;

    // Help (platform/win_help.cpp decides what is shown): bring the viewer up with the
    // document loaded and its search field cleared, carrying the icon of the window that asked
    // (null: the toolkit's), then show a readable page, or the index with the text typed into
    // the search field; and close the viewer.
    void (*showHelpPage)(const HelpDocument& document, const std::string& page,
                         HWND asking) = nullptr;
    void (*showHelpIndex)(const HelpDocument& document, const std::string& typed,
                          HWND asking) = nullptr;
    void (*closeHelp)() = nullptr;
};

// Set once the back end's desktop has started; until then no window exists and nothing
// arrives, so a wait for a message fails instead of hanging.
void SetDesktopBackend(const DesktopBackend& backend);
const DesktopBackend* CurrentDesktopBackend();

// Milliseconds since the program started, as messages are stamped.
DWORD MessageTime();

} // namespace platform
