// The faces of one frame in painter's order, handed to a sink: the cells of the view box as
// the traversal visits them, and in each marked empty cell its actors, farthest first.
#include "world/actors.h"
#include "world/cube_projection.h"
#include "world/world_face.h"
#include "world/world_traversal.h"

void EmitActorsInCell(ActorList* list, const Camera* camera, int32_t x, int32_t y, int32_t z,
                      const FaceSink* sink) {
    const Box3 cell{IntToFixed(x),     IntToFixed(y),     IntToFixed(z),
                    IntToFixed(x + 1), IntToFixed(y + 1), IntToFixed(z + 1)};
    // The list is in ascending z, so the walk from the back can stop before the cell.
    for (Actor* actor = FarthestActor(list); actor != nullptr; actor = NearerActor(actor)) {
        if (actor->position.z < cell.minZ)
            break;
        WorldFace face;
        if (PointInBox(&cell, &actor->position) && ProjectActor(actor, camera, &face))
            sink->take(&face, sink->context);
    }
}

void EmitWorldBox(WorldLayout* layout, const Camera* camera, ActorList* actors, const Box3* viewBox,
                  const FaceSink* sink) {
    VisitOccupiedCells(layout, viewBox, [&](int32_t x, int32_t y, int32_t z, int16_t level) {
        const int32_t index = WorldCellIndex(layout, x, y, z);
        if (layout->cells[index] != 0) {
            CellFaces faces;
            ProjectCell(layout, camera, x, y, z, level, &faces);
            for (int i = 0; i < faces.count; ++i)
                sink->take(&faces.faces[i], sink->context);
        } else if ((layout->markers[index] & kActorMarker) != 0) {
            layout->markers[index] -= kActorMarker;
            EmitActorsInCell(actors, camera, x, y, z, sink);
        }
    });
}
