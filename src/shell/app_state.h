// The shell's state for the whole run: the module, the one window and the device context it
// keeps, the accelerators, the loop's last message and the flag that ends the loop. All of
// it starts zero and nothing is released at exit.
#pragma once

#include <cstdint>

#include "platform/windows_api.h"

constexpr const char* kMainClassName = "Quarvelin";
// A leading blank and two blanks after the name.
constexpr const char* kMainWindowTitle = " Quarvelin  Work In Progress v001";
// The client area at creation; the window is as much larger as its frame and menu bar take.
constexpr int kMainWindowWidth = 640;
constexpr int kMainWindowHeight = 448;
constexpr int kTicksPerMessage = 3;
constexpr const char* kStartLevel = "Level01";

struct ApplicationState {
    HINSTANCE instance = nullptr;
    HWND mainWindow = nullptr;
    HDC windowDc = nullptr; // taken once the window exists; every presentation draws through it
    HACCEL accelerators = nullptr;
    MSG lastMessage; // the loop's last message; a WM_QUIT's wParam is the exit code
};

extern ApplicationState Application;

// Set by a right button press; the loop stops after the ticks that follow that message.
extern int16_t QuitRequested;
