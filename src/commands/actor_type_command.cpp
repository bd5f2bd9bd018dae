// The NEWACTORTYPE command: SCALE, MOVETYPE and TXTR items, each ending in an expression,
// until '}' or any other item. The block's value is the new type's index, so the first type
// (index 0) leaves its name unbound; cell codes reach it as 128 all the same.
#include "commands/commands.h"
#include "deflang/expression.h"
#include "deflang/keyword_table.h"
#include "deflang/reading_findings.h"
#include "findings/diagnostics.h"
#include "world/actors.h"
#include "world/texture.h"
#include "world/world_state.h"

static int32_t NewActorTypeHandler(TextCursor& cursor) {
    Fixed size = 0;
    uint16_t moveType = kMoveStatic;
    Texture* texture = nullptr;
    for (;;) {
        const TextCursor itemStart = cursor;
        const KeywordId item = NextKeyword(cursor);
        if (item == kKeywordScale) {
            size = Fixed(uint32_t(EvaluateExpression(cursor)) * 256u);
        } else if (item == kKeywordMoveType) {
            const int32_t value = EvaluateExpression(cursor);
            moveType = uint16_t(value);
            if (value < kMoveStatic || value > kMoveFollower)
                ReportWarning("MOVETYPE %d is none of STATIC, FOLLOWEDGE, PINGPONG, FOLLOWER: "
                              "the actors stand still",
                              value);
        } else if (item == kKeywordTxtr) {
            const int32_t value = EvaluateExpression(cursor);
            texture = TextureFromRef(uint32_t(value));
            if (texture == nullptr && value != 0)
                ReportWarning("TXTR value %d names no texture", value);
        } else {
            ReportBlockEnd("NEWACTORTYPE", item, itemStart);
            break;
        }
    }
    const int16_t index = CreateActorType(texture, size, moveType);
    if (index < 0) {
        ++World().ActorLimits.typesDropped;
        ReportError("actor type table full (%d types): this NEWACTORTYPE makes nothing",
                    kActorTypeCapacity);
        return 0;
    }
    return index;
}

void RegisterActorTypeCommand() {
    RegisterKeyword("NEWACTORTYPE", 0, 0, NewActorTypeHandler);
}
