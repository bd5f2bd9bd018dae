// quarvelin-level render: the level's frames drawn headless, as pictures or an animation.
#pragma once

#include <cstdio>
#include <string>

struct RenderRequest {
    std::string contentDirectory;
    std::string level;
    bool levelGiven = false; // --level was on the command line
    int ticks = 1;
    bool ticksGiven = false; // --ticks was on the command line: a flight's first ticks
    int scale = 1;
    std::string outFile; // the last tick's picture; empty: none
    // The cursor's offset from the client area's centre, in its 640 x 448 pixels, and the left
    // button, held for every tick.
    int mouseDx = 0;
    int mouseDy = 0;
    bool leftButton = false;
    // A recorded flight, in place of the offset and the button above.
    std::string flightFile;
    int every = 1;             // ticks K, 2K, ... into the folder and the animation
    std::string outDirectory;  // empty: none
    std::string animationFile; // empty: none
    int ticksPerSecond = 60;   // the animation's pace
};
// 0 when every picture was written; 1, with the reason on err, when the flight was refused
// or a picture could not be written.
int RunRender(const RenderRequest& request, FILE* err);
