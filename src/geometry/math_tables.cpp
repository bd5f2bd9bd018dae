// Builds the sine and random tables, in that order, in blocks of the memory manager that are
// never freed. The memory manager must be running; a second call keeps the first tables.
#include "geometry/math_tables.h"
#include "geometry/math_state.h"

#include "memory/memory.h"

void BindMathTables(MathTables* tables) {
    bound_state::math = tables;
}

void InitMathTables() {
    if (Math().SineTable == nullptr) {
        Math().SineTable =
            static_cast<Fixed*>(AllocBlock(kSineEntries * sizeof(Fixed), kBlockNotCleared));
        BuildSineTable(Math().SineTable);
    }
    if (Math().RandomTable == nullptr) {
        Math().RandomTable =
            static_cast<int16_t*>(AllocBlock(kRandomEntries * sizeof(int16_t), kBlockNotCleared));
        BuildRandomTable(Math().RandomTable);
    }
}
