// The sine table, shift counts and the shuffled random table. Both tables are built once at
// start-up from the memory manager and never freed.
#pragma once

#include "geometry/fixed.h"
#include "geometry/math_state.h"

constexpr int kSineEntries = 512;
constexpr int kRandomEntries = 8192;

// The linear congruential generator that shuffles the random table. It starts at 1 and is
// never reseeded, so the table is the same on every run.
struct RandomGenerator {
    uint32_t state = 1;
};

// The next number from 0 to 32,767.
int16_t DrawRandomNumber(RandomGenerator* generator);

// Fill caller storage of kSineEntries and kRandomEntries entries.
void BuildSineTable(Fixed* table);
void BuildRandomTable(int16_t* table);

// Takes both tables from the memory manager (InitMemory first); later calls keep them.
void InitMathTables();
Fixed SinLookup(Angle angle);
Fixed CosLookup(Angle angle);
int32_t FloorLog2(uint32_t n);
int16_t NextRandomEntry();
