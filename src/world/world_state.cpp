#include "world/world_state.h"

namespace {

WorldState* gBound = nullptr;

} // namespace

void BindWorldState(WorldState* state) {
    gBound = state;
}

WorldState& World() {
    return *gBound;
}
