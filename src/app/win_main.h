// The program's entry: the window class, the one window, the accelerators, start-up, and the
// message loop that runs three frame ticks after every message it takes.
#pragma once

#include "platform/windows_api.h"
#include "shell/frame_tick.h"

// Returns the loop's exit code, or 1 when the start level cannot be read.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showState);
// With on, the window goes full screen as soon as it is shown (the --fullscreen option).
void SetStartFullScreen(bool on);
// The program (not the shell's tests) runs as the author's workbench: the window's place
// remembered, the findings window, and with watch the content files watched.
void SetStartWorkbench(bool watch);
// Called once the level has started, just before the message loop takes its first message;
// the page says there that the program runs.
void SetLevelStartedNotice(void (*notice)());
ATOM RegisterMainClass(HINSTANCE instance);
// 1 once the window exists with a client area of 640 x 448, holds its device context and
// has been shown; 0 on failure.
int CreateMainWindow(HINSTANCE instance, int showState);
// Loads the "TESSARY" accelerators for the loop.
void LoadMainAccelerators(HINSTANCE instance);
// Takes messages until WM_QUIT, or until a right button press has had its ticks, running
// the ticks after every message taken. Returns the quit's wParam; a right button press ends
// normally, with 0, as the menu's Exit and the close box do.
int RunMessageLoop(TickFunction tick = FrameTick);
