// quarvelin-level: the level author's tool. One executable with subcommands, each with
// --help; bad usage is one line on standard error, ending with the help to read, and exit
// status 2.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "image_convert.h"
#include "keywords_command.h"
#include "layout_command.h"
#include "level_bench.h"
#include "level_check.h"
#include "level_command_line.h"
#include "level_render.h"
#include "new_level.h"
#include "shell/headless_level.h"
#include "shell/usage_text.h"
#include "web_page.h"

namespace {

constexpr int kBadUsage = 2;
constexpr const char* kSubcommands =
    "check, render, bench, layout, keywords, pcx2png, png2pcx, web or new";

// Bad usage is one line that ends by pointing at the help of what was being used.
int BadUsage(const std::string& mistake, const std::string& subcommand) {
    const std::string help =
        subcommand.empty() ? "quarvelin-level --help" : "quarvelin-level " + subcommand + " --help";
    std::fprintf(stderr, "quarvelin-level: %s; run '%s'\n", mistake.c_str(), help.c_str());
    return kBadUsage;
}

// The empty filter returns every subcommand defined. The overload without an argument returns
// those already parsed, and this runs before parsing, so it would find none.
bool IsSubcommand(CLI::App& app, const std::string& word) {
    const std::vector<CLI::App*> commands = app.get_subcommands({});
    return std::any_of(commands.begin(), commands.end(),
                       [&](const CLI::App* command) { return command->check_name(word); });
}

} // namespace

int main(int argc, char** argv) {
    LevelOptions options;
    CLI::App app;
    const LevelCommands commands = DefineLevelCommandLine(&app, &options);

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
    if (subcommand == "layout" && argc > 2 && IsSubcommand(*commands.layout, argv[2]))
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
    if (commands.check->parsed()) {
        options.check.contentDirectory = content;
        options.check.contentName = options.content;
        options.check.level = options.level;
        return RunCheck(options.check, stdout);
    }
    if (commands.render->parsed()) {
        if (const std::string problem = RenderUsageProblem(commands.render, options.render);
            !problem.empty())
            return BadUsage(problem, "render");
        options.render.contentDirectory = content;
        options.render.level = options.level;
        options.render.levelGiven = commands.renderLevel->count() > 0;
        options.render.ticksGiven = commands.renderTicks->count() > 0;
        ReadMouseOffset(options.mouseOffset, &options.render.mouseDx, &options.render.mouseDy);
        return RunRender(options.render, stderr);
    }
    if (commands.bench->parsed()) {
        options.bench.contentDirectory = content;
        options.bench.level = options.level;
        options.bench.levelGiven = commands.benchLevel->count() > 0;
        return RunBench(options.bench, stdout, stderr);
    }
    if (commands.layoutExport->parsed())
        return RunLayoutExport(
            LayoutExportRequest{content, options.content, options.level, options.layoutOut}, stdout,
            stderr);
    if (commands.layoutImport->parsed())
        return RunLayoutImport(options.in, options.out, stderr);
    if (commands.keywords->parsed())
        return RunKeywords(options.word,
                           options.form == "markdown" ? ReferenceForm::Markdown
                           : options.form == "html"   ? ReferenceForm::Html
                                                      : ReferenceForm::Text,
                           stdout, stderr);
    if (commands.pcx2png->parsed())
        return RunPcxToPng(options.in, options.out, options.palette, stderr);
    if (commands.png2pcx->parsed())
        return RunPngToPcx(PngToPcxRequest{options.in, options.out, options.palette,
                                           options.transparentCorner, options.exact},
                           stderr);
    if (commands.web->parsed())
        return RunWebPage(WebPageRequest{content, options.level, options.out}, WebModuleDirectory(),
                          stdout, stderr);
    return RunNewLevel(options.directory, options.force, stdout, stderr);
}
