// Loading a layout image by resource name: the image is read without colour remapping, so
// every pixel value is a cube code, and released once its tiles are in the grid.
#include "resources/image_loading.h"
#include "world/layout_sheet.h"
#include "world/world_layout.h"

bool LoadLayoutImage(const char* name) {
    Bitmap* sheet = LoadBitmap(name, false);
    if (sheet == nullptr)
        return false;
    bool loaded = ReadLayoutSheet(sheet);
    ReleaseBitmap(sheet);
    return loaded;
}
