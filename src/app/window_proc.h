// The main window's procedure and the input state every frame tick reads. WM_PAINT is
// answered without validating the window, so the desktop keeps handing it out whenever the
// queue is otherwise empty and the frame loop never waits.
#pragma once

#include <cstdint>

#include "platform/windows_api.h"

struct InputState {
    int16_t mouseX = 0; // client coordinates of the last WM_MOUSEMOVE
    int16_t mouseY = 0;
    int16_t leftButton = 0; // 1 from WM_LBUTTONDOWN to the next WM_LBUTTONUP
};

struct MousePosition {
    int16_t x = 0;
    int16_t y = 0;
};

// The one input state; it changes only inside MainWindowProc.
extern InputState MainInput;

LRESULT MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

MousePosition GetMousePosition();
int16_t IsLeftButtonDown();
