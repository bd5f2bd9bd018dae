// Loading a layout image by resource name: the image is read without colour remapping, so
// every pixel value is a cube code, and released once its tiles are in the grid. A sheet
// that is missing or refused is said once: the stand-in that takes its place is read with
// findings silenced, since none of its faults are the author's.
#include "findings/diagnostics.h"
#include "resource_files/resource_path.h"
#include "resources/image_loading.h"
#include "world/layout_sheet.h"
#include "world/world_layout.h"
#include "world/world_state.h"

bool LoadLayoutImage(const char* name) {
    LayoutSource& source = World().CurrentLayoutSource;
    source.asked = true;
    const FindingPlace namedAt = CurrentFindingPlace();
    bool standIn = false;
    Bitmap* sheet = LoadBitmap(name, false, &standIn);
    if (sheet == nullptr)
        return false;
    char path[kResourcePathBytes];
    BuildResourcePath("PCX", standIn ? kStandInImageName : name, path);
    bool loaded = false;
    if (standIn) {
        {
            const FindingsMute mute;
            loaded = ReadLayoutSheet(sheet);
        }
        if (loaded)
            ReportWarning("the stand-in image \"%s\" is read as the layout in place of \"%s\"",
                          kStandInImageName, name);
        else
            ReportWarning("no layout is read for \"%s\": the world stays as it was", name);
    } else {
        loaded = ReadLayoutSheet(sheet, ShownProgramPath(path).c_str());
    }
    ReleaseBitmap(sheet);
    if (loaded) {
        source.fromSheet = true;
        source.sheet = path;
        source.namedAt = namedAt;
    }
    return loaded;
}
