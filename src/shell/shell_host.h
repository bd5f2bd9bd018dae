// What the shell needs from a window, given to the headless half as hooks: the client area
// the mouse offset is measured in, presentation, and the message pump of a wait for a
// click. Without a host the shell runs headless, as the level-author tool does: the client
// area is the window's size at creation, nothing is shown, and a wait for a click ends at
// once.
#pragma once

#include "geometry/rect.h"

struct ShellHost {
    // The client area in pixels (Fixed), as the window has it now.
    void (*readClientRect)(Rect* clientRect) = nullptr;
    // Shows the ScreenBitmap; the result is that of the stretch.
    int (*present)() = nullptr;
    // Handles pending messages during a wait for a click; false once the program is ending.
    bool (*pumpMessages)() = nullptr;
    // True while the user is not flying (the window inactive, the cursor away): the frame
    // tick then counts the mouse offset as 0 and the left button as released.
    bool (*holdCameraInput)() = nullptr;
};

void SetShellHost(const ShellHost& host);
const ShellHost& CurrentShellHost();
