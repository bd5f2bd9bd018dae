// quarvelin-level's command line: one subcommand per task, each with its own options. The
// definitions serve the parser in main and the writer of the manual page and completions.
#pragma once

#include <string>

#include "level_render.h"

namespace CLI {
class App;
}

struct LevelOptions {
    std::string content;
    std::string level = "Level01";
    RenderRequest render;
    BenchRequest bench;
    std::string in;
    std::string out;
    std::string palette;
    bool transparentCorner = false;
    std::string directory;
    std::string mouseOffset = "0,0";
};

struct LevelCommands {
    CLI::App* check = nullptr;
    CLI::App* render = nullptr;
    CLI::App* bench = nullptr;
    CLI::App* pcx2png = nullptr;
    CLI::App* png2pcx = nullptr;
    CLI::App* newLevel = nullptr;
};

// Every option bound to its field of *options; the subcommands, to see which one was parsed.
LevelCommands DefineLevelCommandLine(CLI::App* app, LevelOptions* options);

// "DX,DY" as checked by --mouse-offset's validator: two whole numbers from -16000 to 16000.
bool ReadMouseOffset(const std::string& text, int* dx, int* dy);
