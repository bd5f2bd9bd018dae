// The browser's side of the shell: the canvas's client area, presentation into the canvas,
// the wait for a click handing the browser its events, and the mouse and keys. The page's
// script (page/quarvelin-page.js) owns the canvas and the panels beside it; these calls reach
// it through its one object, window.quarvelinPage.
#pragma once

#include <string>

// The shell host on the canvas, and the canvas's mouse and key callbacks.
void InstallWebHost();
// Once nothing waits for a click: the frame ticks read the button as it is.
void ForgetButtonChanges();
// Draws the ScreenBitmap into the canvas.
void PresentToCanvas();

// What the page shows beside the canvas.
void PageAddFinding(const std::string& line);
void PageShowProblem(const std::string& text);
void PageLevelLoaded(int errors, int warnings);
void PageRunEnded();
void PageTicksDone(int ticks, double milliseconds);
