// The sine table, shift counts and the shuffled random table. Both tables are built once at
// start-up from the memory manager and never freed.
#pragma once

#include "geometry/fixed.h"

constexpr int kSineEntries = 512;
constexpr int kRandomEntries = 8192;

// Built by InitMathTables.
extern Fixed* SineTable;
extern int16_t* RandomTable;
// Shared by every user of NextRandomEntry; only grows.
extern int32_t RandomIndex;

void InitMathTables();
Fixed SinLookup(Angle angle);
Fixed CosLookup(Angle angle);
int32_t FloorLog2(uint32_t n);
int16_t NextRandomEntry();
