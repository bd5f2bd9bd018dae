// Shared set-up for the shell's tests: a camera and input of the test's own, the platform
// emptied of windows and hooks, and the program's resources registered. Tests that need the
// main window make it through the shell's own calls.
#pragma once

#include <gtest/gtest.h>

#include "platform/windows_api.h"
#include "world/camera.h"

extern HINSTANCE TestInstance;

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // RegisterMainClass (once per process) and CreateMainWindow, shown.
    HWND MakeMainWindow();
    // Gives the window a client area of exactly this size.
    void ResizeClient(HWND window, int width, int height);

    Camera camera;
};

// The message that the queue would hand out next for the window, left in place.
bool PeekPending(HWND window, UINT message, MSG* out = nullptr);
