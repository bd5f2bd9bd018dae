// The subcommands and options of quarvelin-level, with the validators that turn bad values
// into one line of bad usage.
#include "level_command_line.h"

#include <CLI/CLI.hpp>

#include <cstdio>

#include "shell/headless_level.h"
#include "shell/version.h"

namespace {

CLI::Validator MouseOffsetText() {
    return CLI::Validator(
        [](std::string& text) {
            int dx = 0;
            int dy = 0;
            return ReadMouseOffset(text, &dx, &dy)
                       ? std::string()
                       : "\"" + text + "\" is not DX,DY (two whole numbers from -16000 to 16000)";
        },
        "");
}

CLI::Validator ExistingDirectory() {
    CLI::Validator validator = CLI::ExistingDirectory;
    validator.description("");
    return validator;
}

CLI::Validator ExistingFile() {
    CLI::Validator validator = CLI::ExistingFile;
    validator.description("");
    return validator;
}

CLI::Option* AddLevelOptions(CLI::App* command, LevelOptions* options) {
    command->add_option("CONTENT_DIR", options->content, "content directory (what \"C:\" maps to)")
        ->required()
        ->check(ExistingDirectory());
    return command
        ->add_option("--level", options->level, "definition file to run (default Level01)")
        ->type_name("NAME");
}

CLI::Option* AddFlightOption(CLI::App* command, std::string* file, const char* description) {
    return command->add_option("--flight", *file, description)
        ->check(ExistingFile())
        ->type_name("FILE");
}

} // namespace

std::string RenderUsageProblem(CLI::App* render, const RenderRequest& request) {
    const bool many = !request.outDirectory.empty() || !request.animationFile.empty();
    if (request.outFile.empty() && !many)
        return "render needs --out, --out-dir or --animation";
    if (render->count("--every") > 0 && !many)
        return "--every needs --out-dir or --animation";
    return "";
}

LevelCommands DefineLevelCommandLine(CLI::App* app, LevelOptions* options) {
    LevelCommands commands;
    app->name("quarvelin-level");
    app->description("Quarvelin level-author tool: checks, draws and measures levels, writes "
                     "them as web pages and converts images.");
    app->set_version_flag("--version", std::string("quarvelin-level ") + kProgramVersion);
    app->require_subcommand(1);

    CLI::App* check = app->add_subcommand(
        "check", "load the level headless, list its findings as FILE:LINE: error|warning: "
                 "message, then what it read and made (exit 1 with errors)");
    AddLevelOptions(check, options);
    check->add_flag("--json", options->check.json,
                    "the findings alone, as one JSON array of objects with file, line, "
                    "column, severity, message and suggestion");
    check->add_flag("--strict", options->check.strict, "warnings fail the check too (exit 1)");
    commands.check = check;

    CLI::App* render = app->add_subcommand(
        "render", "run start-up and N frame ticks, or a recorded flight, headless and write "
                  "the 320 x 224 pictures as 8-bit RGB PNGs or a lossless animated WebP");
    commands.renderLevel = AddLevelOptions(render, options);
    commands.renderTicks =
        render
            ->add_option("--ticks", options->render.ticks,
                         "frame ticks to run (default 1); with --flight, at most its first N")
            ->check(CLI::Range(0, 1000000))
            ->type_name("N");
    render->add_option("--scale", options->render.scale, "whole-pixel enlargement (default 1)")
        ->check(CLI::Range(1, 16))
        ->type_name("K");
    render->add_option("--out", options->render.outFile, "PNG file of the last tick's picture")
        ->type_name("FILE.png");
    CLI::Option* mouseOffset =
        render
            ->add_option("--mouse-offset", options->mouseOffset,
                         "the cursor's offset from the window's centre in client pixels, held "
                         "for every tick (default 0,0)")
            ->check(MouseOffsetText())
            ->type_name("DX,DY");
    CLI::Option* leftButton = render->add_flag("--left-button", options->render.leftButton,
                                               "hold the left button for every tick");
    AddFlightOption(render, &options->render.flightFile,
                    "run the ticks of this recorded flight, through its level")
        ->excludes(mouseOffset)
        ->excludes(leftButton);
    render
        ->add_option("--every", options->render.every,
                     "every K-th tick into --out-dir and --animation (default 1)")
        ->check(CLI::Range(1, 1000000))
        ->type_name("K");
    render
        ->add_option("--out-dir", options->render.outDirectory,
                     "folder for the pictures of every K-th tick, tick0000010.png for tick 10 "
                     "(made if missing)")
        ->type_name("DIR");
    CLI::Option* animation =
        render
            ->add_option("--animation", options->render.animationFile,
                         "lossless animated WebP of every K-th tick, exact colours as the PNGs")
            ->type_name("OUT.webp");
    render
        ->add_option("--fps", options->render.ticksPerSecond,
                     "the animation's pace in ticks a second (default 60, the program's)")
        ->check(CLI::Range(1, 1000))
        ->type_name("N")
        ->needs(animation);
    commands.render = render;

    CLI::App* bench = app->add_subcommand(
        "bench", "time demo: rounds of N frame ticks, or of a recorded flight, headless "
                 "without presentation");
    commands.benchLevel = AddLevelOptions(bench, options);
    CLI::Option* frames =
        bench->add_option("--frames", options->bench.frames, "frame ticks per round (default 300)")
            ->check(CLI::Range(1, 10000000))
            ->type_name("N");
    bench->add_option("--rounds", options->bench.rounds, "rounds (default 7)")
        ->check(CLI::Range(1, 1000))
        ->type_name("N");
    AddFlightOption(bench, &options->bench.flightFile,
                    "time the ticks of this recorded flight, each round from start-up")
        ->excludes(frames);
    bench->add_flag("--json", options->bench.json, "one JSON object on standard output");
    commands.bench = bench;

    CLI::App* pcx2png = app->add_subcommand("pcx2png", "a PCX image as the program reads it");
    pcx2png->add_option("IN.pcx", options->in, "PCX image to read")
        ->required()
        ->check(ExistingFile());
    pcx2png->add_option("OUT.png", options->out, "PNG file to write")->required();
    pcx2png->add_option("--palette", options->palette, "draw through this file's palette")
        ->check(ExistingFile())
        ->type_name("PCX");
    commands.pcx2png = pcx2png;

    CLI::App* png2pcx = app->add_subcommand(
        "png2pcx", "a PNG image as a PCX file: nearest colours of a palette, or 24-bit");
    png2pcx->add_option("IN.png", options->in, "PNG image to read")
        ->required()
        ->check(ExistingFile());
    png2pcx->add_option("OUT.pcx", options->out, "PCX file to write")->required();
    png2pcx->add_option("--palette", options->palette, "an 8-bit image in this file's palette")
        ->check(ExistingFile())
        ->type_name("PCX");
    png2pcx->add_flag("--transparent-corner", options->transparentCorner,
                      "transparent pixels and the four corners take the see-through value");
    png2pcx->add_flag("--exact", options->exact,
                      "refuse colours the palette does not hold (each named with its pixels) "
                      "instead of moving them to a nearest colour");
    commands.png2pcx = png2pcx;

    CLI::App* newLevel = app->add_subcommand("new", "write a small working level tree into DIR");
    newLevel->add_option("DIR", options->directory, "directory to write (made if missing)")
        ->required();
    newLevel->add_flag("--force", options->force,
                       "write into a directory that is not empty, replacing the level's files");
    commands.newLevel = newLevel;

    CLI::App* web = app->add_subcommand(
        "web", "write a folder that any static web server serves: a page running the level "
               "in the browser, the engine's module and the packed content");
    AddLevelOptions(web, options);
    web->add_option("OUT_DIR", options->out, "directory to write (made if missing)")->required();
    commands.web = web;

    CLI::App* layout =
        app->add_subcommand("layout", "a level's layout sheet as text to edit, and back");
    layout->require_subcommand(1);
    CLI::App* layoutExport = layout->add_subcommand(
        "export", "write the layout the level reads as text: one block per slice, one "
                  "character per cell, a legend of the level's cube and actor types");
    AddLevelOptions(layoutExport, options);
    layoutExport
        ->add_option("--out", options->layoutOut, "text file to write (default: standard output)")
        ->type_name("FILE");
    CLI::App* layoutImport =
        layout->add_subcommand("import", "write the layout sheet a text describes");
    layoutImport->add_option("TEXT", options->in, "the layout's text")
        ->required()
        ->check(ExistingFile());
    layoutImport->add_option("--out", options->out, "PCX file to write")
        ->required()
        ->type_name("SHEET.PCX");
    commands.layout = layout;
    commands.layoutExport = layoutExport;
    commands.layoutImport = layoutImport;

    CLI::App* keywords = app->add_subcommand(
        "keywords", "every word of the definition language: what it takes, what it does, an "
                    "example");
    keywords->add_option("WORD", options->word, "one word's entry (letter case ignored)");
    keywords->add_option("--form", options->form, "text (default), markdown or html")
        ->check(CLI::IsMember({"text", "markdown", "html"}))
        ->type_name("FORM");
    commands.keywords = keywords;
    return commands;
}
