// The About box: centred over its owner by the program itself, its five text fields filled
// from the module's version block. A key the block lacks keeps its name in the system font.
#pragma once

#include "platform/windows_api.h"

INT_PTR AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Moves the window to the middle of the owner without resizing it, held inside the screen.
void CentreWindowOnOwner(HWND window, HWND owner);
