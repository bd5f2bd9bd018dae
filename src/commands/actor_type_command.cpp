// The NEWACTORTYPE command: SCALE, MOVETYPE and TXTR items, each ending in an expression,
// until '}' or any other item. The block's value is the new type's index, so the first type
// (index 0) leaves its name unbound; cell codes reach it as 128 all the same.
#include "commands/commands.h"
#include "deflang/block_items.h"
#include "deflang/expression.h"
#include "deflang/keyword_table.h"
#include "deflang/reading_findings.h"
#include "findings/diagnostics.h"
#include "world/actors.h"
#include "world/texture.h"
#include "world/world_state.h"

// What the items set; the type is made from it when the block ends.
struct ActorTypeBlock {
    Fixed size = 0;
    uint16_t moveType = kMoveStatic;
    Texture* texture = nullptr;
};

static bool ReadActorTypeItem(ActorTypeBlock& block, KeywordId item, TextCursor& cursor) {
    if (item == kKeywordScale) {
        const int32_t value = EvaluateExpression(cursor);
        block.size = Fixed(uint32_t(value) * 256u);
        if (block.size / 256 != value)
            ReportValueDoesNotFit("SCALE", value, "the size's 32 bits", block.size / 256);
    } else if (item == kKeywordMoveType) {
        const int32_t value = EvaluateExpression(cursor);
        block.moveType = StoreIn16Bits("MOVETYPE", value);
        if (block.moveType > kMoveFollower)
            ReportWarning("MOVETYPE %d is none of STATIC, FOLLOWEDGE, PINGPONG, FOLLOWER: "
                          "the actors stand still",
                          value);
    } else if (item == kKeywordTxtr) {
        const int32_t value = EvaluateExpression(cursor);
        block.texture = TextureFromRef(uint32_t(value));
        if (block.texture == nullptr && value != 0)
            ReportWarning("TXTR value %d names no texture", value);
    } else {
        return false;
    }
    return true;
}

static int32_t NewActorTypeHandler(TextCursor& cursor) {
    ActorTypeBlock block;
    ReadBlockItems(cursor, "NEWACTORTYPE", [&block](KeywordId item, TextCursor& at) {
        return ReadActorTypeItem(block, item, at);
    });
    const int16_t index = CreateActorType(block.texture, block.size, block.moveType);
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
