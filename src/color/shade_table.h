// Building the shade table from the colour settings; its layout and look-up are the pixel
// base's.
#pragma once

#include "pixels/shade_table.h"

// Fills ShadeTable from the colour settings' shading palette. The table keeps its block
// once made, so a pointer taken before a palette change stays valid.
void BuildShadeTable();
