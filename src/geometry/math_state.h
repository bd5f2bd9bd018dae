// The math tables' record: the sine and random tables (blocks of the arena) and the one
// running index every random draw goes through. A member of the engine context.
#pragma once

#include <cstdint>

#include "geometry/fixed.h"

struct MathTables {
    Fixed* SineTable = nullptr;
    int16_t* RandomTable = nullptr;
    int32_t RandomIndex = 0; // shared by every user of NextRandomEntry; only grows
};

// The record the math calls work on from now on (null: none).
void BindMathTables(MathTables* tables);
// The drawers read it for every face, so the look-up is inline.
namespace bound_state {
inline MathTables* math = nullptr;
}
inline MathTables& Math() {
    return *bound_state::math;
}
