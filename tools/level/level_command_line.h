// quarvelin-level's command line: one subcommand per task, each with its own options. The
// definitions serve the parser in main and the writer of the manual page and completions.
#pragma once

#include <string>

#include "level_bench.h"
#include "level_check.h"
#include "level_render.h"

namespace CLI {
class App;
class Option;
} // namespace CLI

struct LevelOptions {
    std::string content;
    std::string level = "Level01";
    RenderRequest render;
    BenchRequest bench;
    std::string in;
    std::string out;
    std::string palette;
    bool transparentCorner = false;
    bool exact = false;
    bool force = false;
    std::string directory;
    std::string mouseOffset = "0,0";
    CheckRequest check;
    std::string layoutOut;
    std::string word;
    std::string form = "text";
};

struct LevelCommands {
    CLI::App* check = nullptr;
    CLI::App* render = nullptr;
    CLI::App* bench = nullptr;
    CLI::App* pcx2png = nullptr;
    CLI::App* png2pcx = nullptr;
    CLI::App* web = nullptr;
    CLI::App* newLevel = nullptr;
    CLI::App* layout = nullptr;
    CLI::App* layoutExport = nullptr;
    CLI::App* layoutImport = nullptr;
    CLI::App* keywords = nullptr;
    // Whether these were given, which a flight's own level and tick count yield to.
    CLI::Option* renderLevel = nullptr;
    CLI::Option* renderTicks = nullptr;
    CLI::Option* benchLevel = nullptr;
};

// Every option bound to its field of *options; the subcommands, to see which one was parsed.
LevelCommands DefineLevelCommandLine(CLI::App* app, LevelOptions* options);

// What the parser cannot say of render's options: where its pictures go. Empty when they are
// right.
std::string RenderUsageProblem(CLI::App* render, const RenderRequest& request);
