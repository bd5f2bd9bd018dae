// Points, vectors and boxes of Fixed values. World coordinates are in cells: the integer part
// of a coordinate is a cell index of the world grid. A box holds min <= p < max.
#pragma once

#include "geometry/fixed.h"

struct Point2 {
    Fixed x = 0;
    Fixed y = 0;
};

struct Vector3 {
    Fixed x = 0;
    Fixed y = 0;
    Fixed z = 0;
};

struct Box3 {
    Fixed minX = 0;
    Fixed minY = 0;
    Fixed minZ = 0;
    Fixed maxX = 0;
    Fixed maxY = 0;
    Fixed maxZ = 0;
};

// Inline: projection sets four corners for every face of every frame.
inline Point2* SetPoint2(Point2* point, Fixed x, Fixed y) {
    *point = Point2{x, y};
    return point;
}
Point2* SetPoint2FromIntegers(Point2* point, int32_t x, int32_t y);
Vector3* SetVector3(Vector3* vector, Fixed x, Fixed y, Fixed z);
Vector3* SetVector3FromIntegers(Vector3* vector, int32_t x, int32_t y, int32_t z);
Vector3* ZeroVector3(Vector3* vector);
void AddVector3(const Vector3* addend, Vector3* target);
bool PointInBox(const Box3* box, const Vector3* point);
void ClampPointToBox(const Box3* box, Vector3* point);
void BoxCenter(const Box3* box, Vector3* out);
bool IntersectBoxes(const Box3* a, const Box3* b, Box3* out);
