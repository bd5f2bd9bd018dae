// The text hooks of the PRINT and WAITCLICK statements: strings and numbers drawn with the
// default font into the drawing target, at the statement's pen. The drawing target belongs
// to the shell, which hands over where it keeps it.
#pragma once

#include "deflang/print_statement.h"
#include "resource_files/bitmap.h"

// Fills in the drawText and drawNumber hooks and leaves the others as they are; the caller
// then installs the record with SetPrintHooks. *drawingTarget is read at every call, so the
// hooks follow a target that is selected again later. A null target draws nothing, though
// the pen still moves.
void AddPrintTextHooks(PrintHooks* hooks, Bitmap* const* drawingTarget);
