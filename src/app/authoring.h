// The program as an author's workbench: the level reloaded in place (F5, Shift+F5, a watch
// on the content files), another content directory opened, the findings of each load in a
// window of their own, an overlay of what the camera sees, and the camera held while the user
// is not flying. Everything here runs on the message loop's thread, from the window
// procedure, between frame ticks.
#pragma once

#include <string>
#include <vector>

#include "platform/windows_api.h"

struct AuthoringOptions {
    bool watch = false;
};

// After the first start-up: the findings shown, the watch started when asked, the View
// menu's check marks and File's recent directories set, the window's remembered place taken.
void StartAuthoring(HWND window, const AuthoringOptions& options);
// The commands of the View menu, File > Open and its recent directories; false for others.
bool DoAuthoringCommand(HWND window, int command);

// F5 (keepCamera) and Shift+F5 (greeting, start cell). A reload asked for while one runs
// (during a greeting's wait for a click) runs once that one is done.
void ReloadFromDisk(bool keepCamera, bool greeting);
// The findings of the last load into the findings window, which opens by itself on errors.
void PublishLevelFindings();
// "Findings: 1 error, 2 warnings".
std::string FindingsTitle(int errors, int warnings);

// Opens the content directory with the level in it, as a reload does; false, with nothing
// changed, when the directory holds no such level.
bool OpenContentDirectory(const std::string& directory, const std::string& level);
// The definition files a content directory offers as levels: the files of DEF/ and its
// folders as names ("Level01", "Test:Room"), sorted.
std::vector<std::string> LevelsInContent(const std::string& directory);

void SetWatching(HWND window, bool on);
bool IsWatching();
void SetHoldCamera(HWND window, bool on);
bool HoldsCamera();
// The frame tick's hold: true while the hold is on and the user is not flying (the window
// inactive, a menu open, a dialog or the help window in front, the cursor off the picture).
bool CameraInputHeld();

// F3's overlay, brought up to date after each presentation; a note shown for two seconds.
void ToggleOverlay(HWND window);
void UpdateOverlay();
void ShowOverlayNote(const std::string& note);
std::string OverlayText();

// After a resize, a move or full screen on or off: the cursor's position read again, so a
// resting cursor stays at rest.
void ReadCursorAgain(HWND window);
// The window's size, place and full-screen state, kept for the next run.
void RememberWindow(HWND window);
void RestoreWindow(HWND window);
