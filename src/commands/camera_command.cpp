// The NEWCAMERA command: BACKDROPTEXTURE, SCALEZ and SCALEY
// items, then the camera is set up again on its target with the block's backdrop (none when
// the block names none).
#include "commands/commands.h"
#include "deflang/block_items.h"
#include "deflang/expression.h"
#include "deflang/keyword_table.h"
#include "deflang/reading_findings.h"
#include "findings/diagnostics.h"
#include "memory/memory.h"
#include "resource_files/bitmap.h"
#include "world/camera.h"
#include "world/texture.h"
#include "world/world_state.h"

static int16_t ScaleShift(const char* item, int32_t scale) {
    const int16_t shift = SignedFloorLog2(scale);
    ReportScaleNotPowerOfTwo(item, scale, shift, true);
    return shift;
}

// The scales are set on the camera as they are read; the backdrop only when the block ends.
struct CameraBlock {
    Camera* camera = nullptr;
    Texture* backdrop = nullptr;
};

static bool ReadCameraItem(CameraBlock& block, KeywordId item, TextCursor& cursor) {
    if (item == kKeywordBackdropTexture) {
        const int32_t value = EvaluateExpression(cursor);
        block.backdrop = TextureFromRef(uint32_t(value));
        if (block.backdrop == nullptr && value != 0)
            ReportWarning("BACKDROPTEXTURE value %d names no texture", value);
    } else if (item == kKeywordScaleZ) {
        block.camera->depthShift = ScaleShift("SCALEZ", EvaluateExpression(cursor));
    } else if (item == kKeywordScaleY) {
        block.camera->riseShift = ScaleShift("SCALEY", EvaluateExpression(cursor));
    } else {
        return false;
    }
    return true;
}

static int32_t NewCameraHandler(TextCursor& cursor) {
    CameraBlock block{World().MainCamera};
    ReadBlockItems(cursor, "NEWCAMERA", [&block](KeywordId item, TextCursor& at) {
        return ReadCameraItem(block, item, at);
    });
    // The camera's target is the drawing target it was set up with at start-up.
    Camera* camera = block.camera;
    Bitmap* target = camera->target;
    InitCamera(target, target != nullptr ? &target->clipRect : nullptr, block.backdrop);
    return int32_t(ArenaRef(camera));
}

void RegisterCameraCommand() {
    RegisterKeyword("NEWCAMERA", 0, 0, NewCameraHandler);
}
