// The input state every frame tick reads: the last mouse position in client coordinates
// and the left button. The window procedure changes it; without a window it stays where it
// was put.
#pragma once

#include <cstdint>

struct InputState {
    int16_t mouseX = 0; // client coordinates of the last WM_MOUSEMOVE
    int16_t mouseY = 0;
    int16_t leftButton = 0; // 1 from WM_LBUTTONDOWN to the next WM_LBUTTONUP
};

struct MousePosition {
    int16_t x = 0;
    int16_t y = 0;
};

// The one input state; in the program it changes only inside MainWindowProc.
extern InputState MainInput;

MousePosition GetMousePosition();
int16_t IsLeftButtonDown();
