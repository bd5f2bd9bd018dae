// quarvelin-level bench: a time demo, rounds of frame ticks headless, either held at rest for
// N ticks or the ticks of a recorded flight, with what the frames wrote and the per-pixel
// floor beside them.
#pragma once

#include <cstdio>
#include <string>

struct BenchRequest {
    std::string contentDirectory;
    std::string level;
    bool levelGiven = false; // --level was on the command line
    int frames = 300;
    int rounds = 7;
    bool json = false;
    std::string flightFile; // the flight's ticks in place of frames at rest
};
// 0 after the report on out; 1, with the reason on err, when the flight was refused.
int RunBench(const BenchRequest& request, FILE* out, FILE* err);
