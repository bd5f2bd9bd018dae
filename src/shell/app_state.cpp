// The one instance of the shell's state.
#include "shell/app_state.h"

ApplicationState Application;
int16_t QuitRequested = 0;
