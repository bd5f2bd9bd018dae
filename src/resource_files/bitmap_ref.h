// Turning a definition-language value back into a bitmap, checked.
#pragma once

#include <cstdint>

#include "resource_files/bitmap.h"

// The bitmap whose arena reference this is, or null when the value does not name a sound
// bitmap: a live record with pixels enough for its size and frame links that agree.
Bitmap* BitmapFromRef(uint32_t ref);
