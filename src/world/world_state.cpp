#include "world/world_state.h"

void BindWorldState(WorldState* state) {
    bound_state::world = state;
}
