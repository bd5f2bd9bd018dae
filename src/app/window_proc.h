// The main window's procedure, which keeps the input state every frame tick reads. WM_PAINT is
// answered without validating the window, so the desktop keeps handing it out whenever the
// queue is otherwise empty and the frame loop never waits.
#pragma once

#include "platform/windows_api.h"
#include "shell/input_state.h"

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
