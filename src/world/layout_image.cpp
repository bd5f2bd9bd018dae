// Loading a layout image by resource name: the image is read without colour remapping, so
// every pixel value is a cube code, and released once its tiles are in the grid.
#include "resources/image_loading.h"
#include "world/layout_sheet.h"
#include "world/world_layout.h"

bool LoadLayoutImage(const char* name) {
    bool standIn = false;
    Bitmap* sheet = LoadBitmap(name, false, &standIn);
    if (sheet == nullptr)
        return false;
    bool loaded = ReadLayoutSheet(sheet, standIn ? name : nullptr);
    ReleaseBitmap(sheet);
    return loaded;
}
