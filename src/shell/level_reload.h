// Starting the level again in place, as an author's reload does: the engine torn down and
// started from the files as they are now, with the same content directory and level. The
// greeting (the level's PRINT and WAITCLICK) is shown only when asked for; otherwise its
// statements still draw into the screen bitmap, as a run of the level-author tool's render
// does, but nothing is presented and no wait holds the reload up.
#pragma once

#include "geometry/vector.h"

struct WorldLayout;

struct ReloadOptions {
    // Put the camera back where it was, unless its cell was part of the old layout and the
    // new one no longer has it; false: the start cell.
    bool keepCamera = true;
    bool greeting = false;
    // Passed to StartUp: runs once the level's files have run.
    void (*afterLevelFiles)() = nullptr;
};

void ReloadLevel(const ReloadOptions& options);

// Whether the position lies in a cell of the layout's grid.
bool PositionInLayout(const WorldLayout* layout, const Vector3& position);
// Where the camera goes after a reload: the kept position, or the start the new layout gives.
Vector3 PositionAfterReload(const Vector3& kept, bool keptInOldGrid, const WorldLayout* layout);
