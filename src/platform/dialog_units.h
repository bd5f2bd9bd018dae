// Dialog units: x counts quarters of the dialog font's average character width, y eighths
// of its height. The average width is taken over the 52 letters, as desktops measure it.
#pragma once

#include "platform/windows_api.h"

namespace platform {

struct DialogBaseUnits {
    int averageCharWidth = 0;
    int charHeight = 0;
};

// extent: the width in pixels of "A" to "Z" followed by "a" to "z".
int AverageCharWidthFromExtent(int extent);
int DialogXToPixels(const DialogBaseUnits& units, int x);
int DialogYToPixels(const DialogBaseUnits& units, int y);
// Each edge converts on its own, as MapDialogRect does.
RECT DialogRectToPixels(const DialogBaseUnits& units, const RECT& rect);

} // namespace platform
