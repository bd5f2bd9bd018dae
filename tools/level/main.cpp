// quarvelin-level: the level author's tool. One executable with subcommands, each with
// --help; bad usage is one line on standard error and exit status 2.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "image_convert.h"
#include "keywords_command.h"
#include "layout_command.h"
#include "level_bench.h"
#include "level_check.h"
#include "level_render.h"
#include "new_level.h"
#include "shell/headless_level.h"
#include "shell/usage_text.h"
#include "shell/version.h"
#include "web_page.h"

namespace {

constexpr int kBadUsage = 2;
constexpr const char* kSubcommands =
    "check, render, bench, layout, keywords, pcx2png, png2pcx, web or new";

struct Options {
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

CLI::Option* AddLevelOptions(CLI::App* command, Options* options) {
    command->add_option("CONTENT_DIR", options->content, "content directory (what \"C:\" maps to)")
        ->required()
        ->check(ExistingDirectory());
    return command
        ->add_option("--level", options->level, "definition file to run (default Level01)")
        ->type_name("NAME");
}

// Bad usage is one line that ends by pointing at the help of what was being used.
int BadUsage(const std::string& mistake, const std::string& subcommand) {
    const std::string help =
        subcommand.empty() ? "quarvelin-level --help" : "quarvelin-level " + subcommand + " --help";
    std::fprintf(stderr, "quarvelin-level: %s; run '%s'\n", mistake.c_str(), help.c_str());
    return kBadUsage;
}

CLI::Option* AddFlightOption(CLI::App* command, std::string* file, const char* description) {
    return command->add_option("--flight", *file, description)
        ->check(ExistingFile())
        ->type_name("FILE");
}

// What CLI11 cannot say of render's options: where its pictures go.
std::string RenderUsageProblem(CLI::App* render, const RenderRequest& request) {
    const bool many = !request.outDirectory.empty() || !request.animationFile.empty();
    if (request.outFile.empty() && !many)
        return "render needs --out, --out-dir or --animation";
    if (render->count("--every") > 0 && !many)
        return "--every needs --out-dir or --animation";
    return "";
}

bool IsSubcommand(CLI::App& app, const std::string& word) {
    const std::vector<CLI::App*> commands = app.get_subcommands({});
    return std::any_of(commands.begin(), commands.end(),
                       [&](const CLI::App* command) { return command->check_name(word); });
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app("Quarvelin level-author tool: checks, draws and measures levels, writes them "
                 "as web pages and converts images.",
                 "quarvelin-level");
    app.set_version_flag("--version", std::string("quarvelin-level ") + kProgramVersion);
    app.require_subcommand(1);

    CLI::App* check = app.add_subcommand(
        "check", "load the level headless, list its findings as FILE:LINE: error|warning: "
                 "message, then what it read and made (exit 1 with errors)");
    AddLevelOptions(check, &options);
    check->add_flag("--json", options.check.json,
                    "the findings alone, as one JSON array of objects with file, line, "
                    "column, severity, message and suggestion");
    check->add_flag("--strict", options.check.strict, "warnings fail the check too (exit 1)");

    CLI::App* render = app.add_subcommand(
        "render", "run start-up and N frame ticks, or a recorded flight, headless and write "
                  "the 320 x 224 pictures as 8-bit RGB PNGs or a lossless animated WebP");
    CLI::Option* renderLevel = AddLevelOptions(render, &options);
    CLI::Option* renderTicks =
        render
            ->add_option("--ticks", options.render.ticks,
                         "frame ticks to run (default 1); with --flight, at most its first N")
            ->check(CLI::Range(0, 1000000))
            ->type_name("N");
    render->add_option("--scale", options.render.scale, "whole-pixel enlargement (default 1)")
        ->check(CLI::Range(1, 16))
        ->type_name("K");
    render->add_option("--out", options.render.outFile, "PNG file of the last tick's picture")
        ->type_name("FILE.png");
    CLI::Option* mouseOffset =
        render
            ->add_option("--mouse-offset", options.mouseOffset,
                         "the cursor's offset from the window's centre in client pixels, held "
                         "for every tick (default 0,0)")
            ->check(MouseOffsetText())
            ->type_name("DX,DY");
    CLI::Option* leftButton = render->add_flag("--left-button", options.render.leftButton,
                                               "hold the left button for every tick");
    AddFlightOption(render, &options.render.flightFile,
                    "run the ticks of this recorded flight, through its level")
        ->excludes(mouseOffset)
        ->excludes(leftButton);
    render
        ->add_option("--every", options.render.every,
                     "every K-th tick into --out-dir and --animation (default 1)")
        ->check(CLI::Range(1, 1000000))
        ->type_name("K");
    render
        ->add_option("--out-dir", options.render.outDirectory,
                     "folder for the pictures of every K-th tick, tick0000010.png for tick 10 "
                     "(made if missing)")
        ->type_name("DIR");
    CLI::Option* animation =
        render
            ->add_option("--animation", options.render.animationFile,
                         "lossless animated WebP of every K-th tick, exact colours as the PNGs")
            ->type_name("OUT.webp");
    render
        ->add_option("--fps", options.render.ticksPerSecond,
                     "the animation's pace in ticks a second (default 60, the program's)")
        ->check(CLI::Range(1, 1000))
        ->type_name("N")
        ->needs(animation);

    CLI::App* bench = app.add_subcommand(
        "bench", "time demo: rounds of N frame ticks, or of a recorded flight, headless "
                 "without presentation");
    CLI::Option* benchLevel = AddLevelOptions(bench, &options);
    CLI::Option* frames =
        bench->add_option("--frames", options.bench.frames, "frame ticks per round (default 300)")
            ->check(CLI::Range(1, 10000000))
            ->type_name("N");
    bench->add_option("--rounds", options.bench.rounds, "rounds (default 7)")
        ->check(CLI::Range(1, 1000))
        ->type_name("N");
    AddFlightOption(bench, &options.bench.flightFile,
                    "time the ticks of this recorded flight, each round from start-up")
        ->excludes(frames);
    bench->add_flag("--json", options.bench.json, "one JSON object on standard output");

    CLI::App* layout =
        app.add_subcommand("layout", "a level's layout sheet as text to edit, and back");
    layout->require_subcommand(1);
    CLI::App* layoutExport = layout->add_subcommand(
        "export", "write the layout the level reads as text: one block per slice, one "
                  "character per cell, a legend of the level's cube and actor types");
    AddLevelOptions(layoutExport, &options);
    layoutExport
        ->add_option("--out", options.layoutOut, "text file to write (default: standard output)")
        ->type_name("FILE");
    CLI::App* layoutImport =
        layout->add_subcommand("import", "write the layout sheet a text describes");
    layoutImport->add_option("TEXT", options.in, "the layout's text")
        ->required()
        ->check(ExistingFile());
    layoutImport->add_option("--out", options.out, "PCX file to write")
        ->required()
        ->type_name("SHEET.PCX");

    CLI::App* keywords = app.add_subcommand(
        "keywords", "every word of the definition language: what it takes, what it does, an "
                    "example");
    keywords->add_option("WORD", options.word, "one word's entry (letter case ignored)");
    keywords->add_option("--form", options.form, "text (default), markdown or html")
        ->check(CLI::IsMember({"text", "markdown", "html"}))
        ->type_name("FORM");

    CLI::App* pcx2png = app.add_subcommand("pcx2png", "a PCX image as the program reads it");
    pcx2png->add_option("IN.pcx", options.in)->required()->check(ExistingFile());
    pcx2png->add_option("OUT.png", options.out)->required();
    pcx2png->add_option("--palette", options.palette, "draw through this file's palette")
        ->check(ExistingFile())
        ->type_name("PCX");

    CLI::App* png2pcx = app.add_subcommand(
        "png2pcx", "a PNG image as a PCX file: nearest colours of a palette, or 24-bit");
    png2pcx->add_option("IN.png", options.in)->required()->check(ExistingFile());
    png2pcx->add_option("OUT.pcx", options.out)->required();
    png2pcx->add_option("--palette", options.palette, "an 8-bit image in this file's palette")
        ->check(ExistingFile())
        ->type_name("PCX");
    png2pcx->add_flag("--transparent-corner", options.transparentCorner,
                      "transparent pixels and the four corners take the see-through value");
    png2pcx->add_flag("--exact", options.exact,
                      "refuse colours the palette does not hold (each named with its pixels) "
                      "instead of moving them to a nearest colour");

    CLI::App* web = app.add_subcommand(
        "web", "write a folder that any static web server serves: a page running the level "
               "in the browser, the engine's module and the packed content");
    AddLevelOptions(web, &options);
    web->add_option("OUT_DIR", options.out, "directory to write (made if missing)")->required();

    CLI::App* newLevel = app.add_subcommand("new", "write a small working level tree into DIR");
    newLevel->add_option("DIR", options.directory, "directory to write (made if missing)")
        ->required();
    newLevel->add_flag("--force", options.force,
                       "write into a directory that is not empty, replacing the level's files");

    // A word that names no subcommand is said as such, not as a subcommand missing.
    if (argc > 1 && argv[1][0] != '-' && !IsSubcommand(app, argv[1]))
        return BadUsage(
            std::string("unknown subcommand \"") + argv[1] + "\" (" + kSubcommands + ")", "");
    if (argc > 1 && argv[1][0] == '-' && std::string(argv[1]) != "--help" &&
        std::string(argv[1]) != "-h" && std::string(argv[1]) != "--version")
        return BadUsage(std::string("unknown option \"") + argv[1] +
                            "\": a subcommand comes first (" + kSubcommands + ")",
                        "");
    std::string subcommand = argc > 1 && IsSubcommand(app, argv[1]) ? argv[1] : "";
    if (subcommand == "layout" && argc > 2 && IsSubcommand(*layout, argv[2]))
        subcommand += std::string(" ") + argv[2];
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::ParseError& error) {
        std::string mistake = UsageMistake(error.what());
        if (mistake == "a subcommand is required")
            mistake += subcommand.empty() ? std::string(" (") + kSubcommands + ")"
                                          : std::string(" (export or import)");
        return BadUsage(mistake, subcommand);
    }

    const std::string content =
        options.content.empty() ? "" : std::filesystem::absolute(options.content).string();
    if (check->parsed()) {
        options.check.contentDirectory = content;
        options.check.contentName = options.content;
        options.check.level = options.level;
        return RunCheck(options.check, stdout);
    }
    if (render->parsed()) {
        if (const std::string problem = RenderUsageProblem(render, options.render);
            !problem.empty())
            return BadUsage(problem, "render");
        options.render.contentDirectory = content;
        options.render.level = options.level;
        options.render.levelGiven = renderLevel->count() > 0;
        options.render.ticksGiven = renderTicks->count() > 0;
        ReadMouseOffset(options.mouseOffset, &options.render.mouseDx, &options.render.mouseDy);
        return RunRender(options.render, stderr);
    }
    if (bench->parsed()) {
        options.bench.contentDirectory = content;
        options.bench.level = options.level;
        options.bench.levelGiven = benchLevel->count() > 0;
        return RunBench(options.bench, stdout, stderr);
    }
    if (layoutExport->parsed())
        return RunLayoutExport(
            LayoutExportRequest{content, options.content, options.level, options.layoutOut}, stdout,
            stderr);
    if (layoutImport->parsed())
        return RunLayoutImport(options.in, options.out, stderr);
    if (keywords->parsed())
        return RunKeywords(options.word,
                           options.form == "markdown" ? ReferenceForm::Markdown
                           : options.form == "html"   ? ReferenceForm::Html
                                                      : ReferenceForm::Text,
                           stdout, stderr);
    if (pcx2png->parsed())
        return RunPcxToPng(options.in, options.out, options.palette, stderr);
    if (png2pcx->parsed())
        return RunPngToPcx(PngToPcxRequest{options.in, options.out, options.palette,
                                           options.transparentCorner, options.exact},
                           stderr);
    if (web->parsed())
        return RunWebPage(WebPageRequest{content, options.level, options.out}, WebModuleDirectory(),
                          stdout, stderr);
    return RunNewLevel(options.directory, options.force, stdout, stderr);
}
