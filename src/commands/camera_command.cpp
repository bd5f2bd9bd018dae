// The NEWCAMERA command: BACKDROPTEXTURE, SCALEZ and SCALEY
// items, then the camera is set up again on its target with the block's backdrop (none when
// the block names none).
#include "commands/commands.h"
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

static int32_t NewCameraHandler(TextCursor& cursor) {
    Camera* camera = World().MainCamera;
    Texture* backdrop = nullptr;
    for (;;) {
        const TextCursor itemStart = cursor;
        KeywordId item = NextKeyword(cursor);
        if (item == kKeywordBackdropTexture) {
            const int32_t value = EvaluateExpression(cursor);
            backdrop = TextureFromRef(uint32_t(value));
            if (backdrop == nullptr && value != 0)
                ReportWarning("BACKDROPTEXTURE value %d names no texture", value);
        } else if (item == kKeywordScaleZ)
            camera->depthShift = ScaleShift("SCALEZ", EvaluateExpression(cursor));
        else if (item == kKeywordScaleY)
            camera->riseShift = ScaleShift("SCALEY", EvaluateExpression(cursor));
        else {
            ReportBlockEnd("NEWCAMERA", item, itemStart);
            break;
        }
    }
    // The camera's target is the drawing target it was set up with at start-up.
    Bitmap* target = camera->target;
    InitCamera(target, target != nullptr ? &target->clipRect : nullptr, backdrop);
    return int32_t(ArenaRef(camera));
}

void RegisterCameraCommand() {
    RegisterKeyword("NEWCAMERA", 0, 0, NewCameraHandler);
}
