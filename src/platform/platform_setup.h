// Setting up the desktop backend before WinMain runs, and the few hooks that tests and
// benchmarks need to watch it: the picture last presented, a count of presentations, and
// answers for modal boxes so that a headless run never waits for a user.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/windows_api.h"

// Starts the desktop toolkit (once; later calls return the same module). argc and argv
// must stay valid for the run, as main's do. Null when no display is named (NoDisplayMessage
// says so); a display that is named but cannot be opened ends the process with status 1 and
// that message, naming the display, after the program's name, since the toolkit cannot go on
// from there.
HINSTANCE StartPlatform(int& argc, char** argv);
// Why no display could be had, from the environment the toolkit reads.
std::string NoDisplayMessage();

// Destroys every window, empties the queue, clears a pending quit, closes the help viewer
// and removes the hooks; registered resources and classes stay. For tests.
void ResetPlatformState();

// Frames only: the window covers its screen without menu bar or frame, or is shown as
// before. FALSE for any other window.
BOOL SetFullScreen(HWND window, BOOL fullScreen);
BOOL IsFullScreen(HWND window);

// Presentations wait for the next refresh of the window's screen, unless the run is
// headless (no real display) or pacing is turned off here (benchmarks).
void SetFramePacing(bool enabled);

// The client area as last presented, in device pixels, 0xFFRRGGBB, top row first.
struct PresentedFrame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};
bool ReadPresentedFrame(HWND window, PresentedFrame* frame);
uint64_t PresentationCount(HWND window);

// Called once a modal dialog is up and shown, from inside its loop; the hook may read its
// controls and post it a command (PostMessageA(dialog, WM_COMMAND, IDOK, 0)).
void SetDialogShownHook(std::function<void(HWND dialog)> hook);

// When set, message boxes are still built and shown, but the hook gives the answer
// (an IDOK-style result) instead of a user.
void SetMessageBoxHook(
    std::function<int(HWND owner, const char* text, const char* caption, UINT type)> hook);

// When set, WinHelpA still opens the viewer; the hook sees each request it served.
struct HelpRequest {
    const char* fileName = nullptr;
    UINT command = 0;
    const char* page = nullptr; // the page shown, or null when the index is shown
};
void SetHelpShownHook(std::function<void(const HelpRequest& request)> hook);
