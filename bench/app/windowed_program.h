// The program's own start, as main and WinMain make it, on the desktop toolkit's offscreen
// backend and without frame pacing, for the start-up benchmark.
#pragma once

#include <string>

#include "platform/windows_api.h"

// The backend, the program's resources, the content tree and the windowed shell. argv must
// outlive the run.
HINSTANCE StartOffscreenPlatform(char** argv, const std::string& contentDirectory);
// WinMain's steps before StartUp: the class, the window and the accelerators; a click is
// queued so that a level waiting for one goes on at once. False when the window fails.
bool OpenMainWindow(HINSTANCE instance);
