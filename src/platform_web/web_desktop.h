// The desktop below platform/'s Windows-shaped calls on a page: the one frame is the canvas,
// dialogs and message boxes are HTML over the page, help opens beside it. Shared by the seam's
// members (web_desktop.cpp) and the workbench's calls (web_authoring.cpp).
#pragma once

#include "platform/windows_api.h"

namespace platform {

// The frame on the canvas; null before the program makes it and after it ends.
HWND PageFrame();
// True while a dialog or a message box is up: the program takes no input from the canvas.
bool PageModalUp();
// The canvas's place in the page's viewport, which is the page's screen.
RECT CanvasOnScreen();
// The cursor as last seen, in the viewport, and whether it was over the canvas.
POINT LastCursor();
bool CursorOverCanvas();

} // namespace platform
