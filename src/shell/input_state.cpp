// The one input state.
#include "shell/input_state.h"

InputState MainInput;

MousePosition GetMousePosition() {
    return MousePosition{MainInput.mouseX, MainInput.mouseY};
}

int16_t IsLeftButtonDown() {
    return MainInput.leftButton;
}
