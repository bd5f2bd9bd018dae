// Setting and adding 2-D points and 3-D vectors of Fixed values. Whole numbers become Fixed
// by a shift of 16; sums wrap like all 16.16 arithmetic.
#include "geometry/vector.h"

Point2* SetPoint2FromIntegers(Point2* point, int32_t x, int32_t y) {
    return SetPoint2(point, IntToFixed(x), IntToFixed(y));
}

Vector3* SetVector3(Vector3* vector, Fixed x, Fixed y, Fixed z) {
    *vector = Vector3{x, y, z};
    return vector;
}

Vector3* SetVector3FromIntegers(Vector3* vector, int32_t x, int32_t y, int32_t z) {
    return SetVector3(vector, IntToFixed(x), IntToFixed(y), IntToFixed(z));
}

Vector3* ZeroVector3(Vector3* vector) {
    return SetVector3(vector, 0, 0, 0);
}

void AddVector3(const Vector3* addend, Vector3* target) {
    target->x = FixedAdd(target->x, addend->x);
    target->y = FixedAdd(target->y, addend->y);
    target->z = FixedAdd(target->z, addend->z);
}
