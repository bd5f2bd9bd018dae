// What a desktop back end does below the Windows-shaped calls of platform/windows_api.h that
// are our own code here: the message queue and loop, key translation and accelerators, the
// window, device context and font records with every call that is only bookkeeping, the
// checks and conversion of a presented bitmap, the modal dialog's loop, message boxes' texts
// and owner, and help over the registered documents. The back end hands over its desktop's
// key and mouse events as plain records (platform/desktop_input.h), which become queued
// input here, and keeps one toolkit window behind each handle it is told to make; it is only
// ever handed live handles. Nothing here names a toolkit.
#pragma once

#include "platform/dialog_units.h"
#include "platform/resource_tables.h"
#include "platform/windows_api.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

struct HelpDocument;

// What a new frame shows: its title, the icon in its title bar (null: the toolkit's), its
// menu bar and its size; placed false leaves the position to the desktop.
struct FrameRequest {
    const char* title = "";
    const IconResource* icon = nullptr;
    const MenuResource* menu = nullptr;
    int width = 0;
    int height = 0;
    bool placed = false;
    int x = 0;
    int y = 0;
};

// Each member is one thing a desktop does; presentation is on frames only, and StretchDIBits
// has checked and converted the bitmap before it reaches the back end.
struct DesktopBackend {
    // Handles the desktop's pending events, queueing their input, first waiting for one when
    // wait is set.
    void (*pumpEvents)(bool wait) = nullptr;
    // Rests for milliseconds with the desktop's events still arriving, for a toolkit that
    // hands them over only between the program's turns (a page); null: the thread sleeps.
    void (*rest)(DWORD milliseconds) = nullptr;
    // True while a menu is open, when the program's loop takes nothing (a modal menu loop).
    bool (*menuOpen)() = nullptr;

    // Makes the hidden frame behind the record just made, with its menu bar (menu null: none).
    void (*makeFrame)(HWND frame, const FrameRequest& request) = nullptr;
    // Measures the base units of a dialog's font, the template's face and size or, for face
    // null, the desktop's own dialog font.
    DialogBaseUnits (*dialogBaseUnits)(const char* face, int pointSize) = nullptr;
    // Makes the hidden dialog behind the record just made, over its owner, with its controls
    // (controls[i] is the handle of the template's i-th) laid out by the record's base units.
    void (*makeDialog)(HWND dialog, const DialogResource& resource, const HWND* controls,
                       HINSTANCE instance) = nullptr;
    // Shows the window's text in its title bar or on the control.
    void (*showText)(HWND window, const std::string& text) = nullptr;
    // Shows, hides, minimises, maximises or restores the window as the SW_ command asks and
    // says whether it was shown before.
    bool (*show)(HWND window, int showCommand) = nullptr;
    // Says whether the window is shown on the desktop (minimised counts as shown).
    bool (*isShown)(HWND window) = nullptr;
    // Says whether the window is minimised.
    bool (*isMinimised)(HWND window) = nullptr;
    // Gives the client area in pixels from 0, 0, empty while minimised.
    RECT (*clientRect)(HWND window) = nullptr;
    // Gives the window's rectangle on the screen, the desktop's frame around it included.
    RECT (*windowRect)(HWND window) = nullptr;
    // Moves and resizes the window as SetWindowPos asks (SWP_NOMOVE, SWP_NOSIZE).
    void (*place)(HWND window, int x, int y, int width, int height, UINT flags) = nullptr;
    // Lays the frame over its whole screen without menu bar and frame, or back as it was, as
    // its record's full-screen flag says.
    void (*applyFullScreen)(HWND frame) = nullptr;
    // Gives the window that has the keyboard focus, null for none of ours.
    HWND (*focusedWindow)() = nullptr;
    // Gives the keyboard focus to the window.
    void (*focus)(HWND window) = nullptr;
    // Draws the control's text in the font its record names (its dialog's when that is no
    // live font), repainting at once when redraw is set.
    void (*applyControlFont)(HWND control, bool redraw) = nullptr;
    // Drops the toolkit part of a window whose record is about to end (a control's widget
    // goes with its dialog's).
    void (*forget)(HWND window) = nullptr;

    // Gives room for a picture of width x height pixels (0xFFRRGGBB, top row first) to be
    // presented on the frame, or null while its client area is empty (minimised), when the
    // picture it had stays for its return.
    uint32_t* (*pictureBuffer)(HWND frame, int width, int height) = nullptr;
    // Stretches the picture just written over the destination (client-area pixels, nearest
    // neighbour), keeps it to stretch again when the client area changes size and shows it at
    // once, false when there is nothing to show it on.
    bool (*presentPicture)(HWND frame, int destX, int destY, int destWidth,
                           int destHeight) = nullptr;

    // Shows a box of text under caption with the icon and buttons type names (MB_...), modal
    // to the whole program and over owner (null: no window), and returns the answer (IDOK,
    // IDCANCEL, IDYES or IDNO), which answer gives in place of a user when it is set.
    int (*showMessage)(HWND owner, const char* text, const char* caption, UINT type,
                       const std::function<int()>& answer) = nullptr;

    // Brings the help viewer up with the document loaded, its search field cleared and the
    // icon of the window that asked (null: the toolkit's), on a readable page.
    void (*showHelpPage)(const HelpDocument& document, const std::string& page,
                         HWND asking) = nullptr;
    // Brings the help viewer up as showHelpPage does, on the index with typed in its search
    // field.
    void (*showHelpIndex)(const HelpDocument& document, const std::string& typed,
                          HWND asking) = nullptr;
    // Closes the help viewer.
    void (*closeHelp)() = nullptr;
};

// Set once the back end's desktop has started; until then no window exists and nothing
// arrives, so a wait for a message fails instead of hanging.
void SetDesktopBackend(const DesktopBackend& backend);
const DesktopBackend* CurrentDesktopBackend();
// The back end behind the live windows: windows exist only once one is installed, so this
// is for callers that have found a live record.
const DesktopBackend& LiveWindowsBackend();

// Milliseconds since the program started, as messages are stamped.
DWORD MessageTime();

} // namespace platform
