// Codes are looked up when the world is drawn, so a type may be made after the layout; only
// once every file has run can a code be known to name no type.
#include "shell/layout_census.h"
#include "world/world_state.h"

#include "findings/diagnostics.h"
#include "world/cube_types.h"
#include "world/world_layout.h"

namespace {

void ReportCodesWithoutType(const int32_t* cellsOfCode) {
    for (int code = 1; code < 128; ++code) {
        if (cellsOfCode[code] != 0 && code >= World().NextCubeTypeNumber)
            ReportWarning("cube code %d in %d layout cell%s names no cube type (%d made): "
                          "nothing is drawn there",
                          code, cellsOfCode[code], cellsOfCode[code] == 1 ? "" : "s",
                          World().NextCubeTypeNumber - 1);
    }
}

} // namespace

void TakeLayoutCensus(const WorldLayout* layout, LayoutCensus* census) {
    *census = LayoutCensus{};
    if (layout == nullptr || layout->cells == nullptr)
        return;
    int32_t cellsOfCode[256] = {};
    census->sizeX = WorldSizeX(layout);
    census->sizeY = WorldSizeY(layout);
    census->sizeZ = WorldSizeZ(layout);
    for (int z = 0; z < census->sizeZ; ++z) {
        for (int y = 0; y < census->sizeY; ++y) {
            for (int x = 0; x < census->sizeX; ++x) {
                const uint8_t code = layout->cells[WorldCellIndex(layout, x, y, z)];
                ++cellsOfCode[code];
                if (code >= 128)
                    ++census->actorCells;
                else if (code != 0)
                    ++census->cubes;
                if (code == 1 && !census->hasStart) {
                    census->hasStart = true;
                    census->startX = x;
                    census->startY = y;
                    census->startZ = z;
                }
            }
        }
    }
    ReportCodesWithoutType(cellsOfCode);
    if (!census->hasStart)
        ReportWarning("no layout cell holds code 1: the camera starts at the default place");
}

void ReportLayoutFindings() {
    LayoutCensus census;
    TakeLayoutCensus(World().CurrentLayout, &census);
}
