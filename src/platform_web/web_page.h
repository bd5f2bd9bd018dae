// What the page around the canvas shows for the module, beside the desktop's calls: the page's
// script (page/quarvelin-page.js) owns the canvas and the panels beside it, and these calls
// reach it through its one object, window.quarvelinPage.
#pragma once

#include <string>

// The fixed run's picture: the ScreenBitmap drawn into the canvas.
void PresentToCanvas();

void PageAddFinding(const std::string& line);
void PageShowProblem(const std::string& text);
// The level has loaded (a fixed run) or started (the program): the findings' counts.
void PageLevelLoaded(int errors, int warnings);
void PageRunEnded();
void PageTicksDone(int ticks, double milliseconds);
// Milliseconds of the page's clock, for the fixed run's timing.
double PageNow();

// F12 on the page: the canvas saved as "quarvelin-YYYYMMDD-HHMMSS.png" among the browser's
// downloads; the name given, which is all the page knows of where it went.
std::string SaveCanvasPicture(std::string* error);

// What "Start again" runs once the program has ended, in the same module.
void SetPageRestart(void (*restart)());
