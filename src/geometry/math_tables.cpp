// Builds the sine and random tables, in that order, in blocks of the memory manager that are
// never freed. The memory manager must be running; a second call keeps the first tables.
#include "geometry/math_tables.h"

#include "memory/memory.h"

void InitMathTables() {
    if (SineTable == nullptr) {
        SineTable = static_cast<Fixed*>(AllocBlock(kSineEntries * sizeof(Fixed), kBlockNotCleared));
        BuildSineTable(SineTable);
    }
    if (RandomTable == nullptr) {
        RandomTable =
            static_cast<int16_t*>(AllocBlock(kRandomEntries * sizeof(int16_t), kBlockNotCleared));
        BuildRandomTable(RandomTable);
    }
}
