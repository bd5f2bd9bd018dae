// Shift counts for scales given as powers of two: the position of the highest set bit.
#include "geometry/math_tables.h"

// 0 and 1 both give 0, so a scale of 0 in a definition file becomes no shift at all.
int32_t FloorLog2(uint32_t n) {
    int32_t shifts = 0;
    for (n >>= 1; n != 0; n >>= 1)
        ++shifts;
    return shifts;
}
