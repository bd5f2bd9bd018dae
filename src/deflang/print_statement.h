// The PRINT and WAITCLICK statements: lines of text and numbers drawn down the drawing
// target while a level loads, and a wait for a click. Drawing, presenting and input belong
// to other subsystems, which install them here as hooks; an absent hook is skipped.
#pragma once

#include "deflang/text_cursor.h"
#include "geometry/rect.h"
#include "geometry/vector.h"

#include <cstdint>

struct PrintHooks {
    // The drawing target's clip rectangle; without it the clip is taken as empty at (0, 0).
    void (*drawingTargetClip)(Rect* clip) = nullptr;
    // Fills the rectangle of the drawing target with colour 0.
    void (*clearRect)(const Rect* rect) = nullptr;
    // Draw with the default font into the drawing target at the pen, moving the pen along.
    void (*drawText)(const char* text, Point2* pen) = nullptr;
    void (*drawNumber)(int32_t value, Point2* pen) = nullptr;
    void (*presentScreen)() = nullptr;
    bool (*isLeftButtonDown)() = nullptr;
    // Handles the pending window messages (waiting briefly for one when none is queued);
    // false once the program is ending, which ends a wait for a click.
    bool (*pumpMessages)() = nullptr;
};

void SetPrintHooks(const PrintHooks& hooks);

int32_t PrintHandler(TextCursor& cursor);
