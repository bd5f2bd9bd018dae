// quarvelin-level render and bench: the level's frames drawn headless, as a picture or as a
// time demo.
#pragma once

#include <cstdio>
#include <string>

struct RenderRequest {
    std::string contentDirectory;
    std::string level;
    int ticks = 1;
    int scale = 1;
    std::string outFile;
    // The cursor's offset from the client area's centre, in its 640 x 448 pixels, and the left
    // button, held for every tick.
    int mouseDx = 0;
    int mouseDy = 0;
    bool leftButton = false;
};
// 0 when the picture was written; 1, with the reason on err, when it could not be.
int RunRender(const RenderRequest& request, FILE* err);

struct BenchRequest {
    std::string contentDirectory;
    std::string level;
    int frames = 300;
    int rounds = 7;
    bool json = false;
};
int RunBench(const BenchRequest& request, FILE* out);
