// What the layout holds once a level's files have run, before the actors leave their cells,
// and the findings only that moment can make: cube codes that no cube type answers and a
// layout without a start cell. The level-author tool and the program both take it, so that
// they report the same findings.
#pragma once

struct WorldLayout;

struct LayoutCensus {
    int sizeX = 0;
    int sizeY = 0;
    int sizeZ = 0;
    int cubes = 0;      // cells of codes 1 to 127
    int actorCells = 0; // cells of codes 128 to 255
    bool hasStart = false;
    int startX = 0; // the first cell of code 1, z outermost, then y, then x
    int startY = 0;
    int startZ = 0;
};

// Counts the layout's cells and reports the findings above; a layout without a grid gives
// an empty census and no findings.
void TakeLayoutCensus(const WorldLayout* layout, LayoutCensus* census);
// For StartUp's afterLevelFiles: the findings alone.
void ReportLayoutFindings();
