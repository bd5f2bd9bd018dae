// A reload is a tear-down and a start-up like the first; only the camera's position and the
// host's presentation are carried across it.
#include "shell/level_reload.h"
#include "world/world_state.h"

#include "shell/engine_context.h"
#include "shell/shell_host.h"
#include "shell/start_up.h"
#include "world/camera.h"
#include "world/world_layout.h"

bool PositionInLayout(const WorldLayout* layout, const Vector3& position) {
    if (layout == nullptr || layout->cells == nullptr)
        return false;
    return WorldCellInGrid(layout, position.x >> 16, position.y >> 16, position.z >> 16);
}

// A camera that flew outside the old grid had no cell there for the new layout to take
// away, so it stays where it was too.
Vector3 PositionAfterReload(const Vector3& kept, bool keptInOldGrid, const WorldLayout* layout) {
    if (!keptInOldGrid || PositionInLayout(layout, kept))
        return kept;
    Vector3 start;
    LayoutStartPosition(layout, &start);
    return start;
}

void ReloadLevel(const ReloadOptions& options) {
    Vector3 kept;
    bool hadCamera = false;
    bool keptInOldGrid = false;
    if (CurrentEngineContext() != nullptr && World().MainCamera != nullptr) {
        hadCamera = true;
        kept = World().MainCamera->position;
        keptInOldGrid = PositionInLayout(World().CurrentLayout, kept);
    }
    const ShellHost host = CurrentShellHost();
    if (!options.greeting) {
        // The window keeps its last picture until the first frame of the new start.
        ShellHost quiet = host;
        quiet.present = nullptr;
        quiet.pumpMessages = nullptr;
        SetShellHost(quiet);
    }
    TearDownEngine();
    StartUp(options.afterLevelFiles);
    SetShellHost(host);
    if (options.keepCamera && hadCamera)
        World().MainCamera->position =
            PositionAfterReload(kept, keptInOldGrid, World().CurrentLayout);
}
